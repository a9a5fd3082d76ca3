// The question reports' store on SQLite (a real file) and PostgreSQL: one report per account
// and question, the daily limit on virtual time, and the operator's summary.
#include "server/src/reports/report_store.hpp"
#include "server/src/accounts.hpp"
#include "server/src/random_id.hpp"
#include "server/src/store/pg_store.hpp"
#include "server/src/store/schema.hpp"
#include "server/src/store/sqlite_store.hpp"
#include "tests/server/support/postgres.hpp"
#include "tests/server/support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <memory>

using namespace kw::server;
namespace reports = kw::server::reports;

namespace {

constexpr std::time_t kNoon = 1798200000;  // a fixed moment; the store never reads the clock

class ReportStore : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        if (GetParam() == "sqlite") {
            store_ = std::make_unique<db::SqliteStore>((dir_.path() / "kw.db").string(), 2, 10000);
        } else {
            KW_REQUIRE_POSTGRES(cluster);
            schema_ = "r_" + randomId128();
            admin_ = std::make_unique<db::PgStore>(cluster.conninfo, cluster.password, 1);
            admin_->transact([&](db::Tx& tx) { tx.execScript("CREATE SCHEMA " + schema_); });
            store_ = std::make_unique<db::PgStore>(
                cluster.conninfo + " options='-csearch_path=" + schema_ + "'", cluster.password, 2);
        }
        db::migrate(*store_);
    }
    void TearDown() override {
        store_.reset();
        if (admin_)
            admin_->transact(
                [&](db::Tx& tx) { tx.execScript("DROP SCHEMA " + schema_ + " CASCADE"); });
    }

    std::string account() {
        return store_->transact([](db::Tx& tx) {
            NewAccount fields;
            fields.loginType = "guest";
            fields.externalId = randomId128();
            return Accounts::create(tx, fields).id;
        });
    }
    reports::Filed file(const std::string& qid, const std::string& who, const std::string& reason,
                        std::time_t at) {
        return store_->transact([&](db::Tx& tx) {
            return reports::file(tx, {qid, who, reason, "climb", "english"}, at);
        });
    }

    kwtest::TempDir dir_;
    std::string schema_;
    std::unique_ptr<db::Store> admin_;
    std::unique_ptr<db::Store> store_;
};

TEST_P(ReportStore, OneReportPerAccountAndQuestionTheFirstReasonKept) {
    const std::string asha = account(), ravi = account();
    EXPECT_EQ(file("geo-0001", asha, "wrong_answer", kNoon), reports::Filed::added);
    EXPECT_EQ(file("geo-0001", asha, "unclear", kNoon + 5), reports::Filed::already);
    EXPECT_EQ(file("geo-0001", ravi, "two_answers", kNoon + 9), reports::Filed::added);
    EXPECT_EQ(file("geo-0001", "no-such-account", "unclear", kNoon), reports::Filed::noAccount);
    const auto rows =
        store_->transact([](db::Tx& tx) { return reports::reportsOf(tx, "geo-0001"); });
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].accountId, asha);
    EXPECT_EQ(rows[0].reason, "wrong_answer");
    EXPECT_EQ(rows[0].createdAt, reports::utcText(kNoon));
    EXPECT_EQ(rows[1].reason, "two_answers");
}

TEST_P(ReportStore, AnAccountFilesAtMostTheDailyLimitInAnyDay) {
    const std::string asha = account();
    for (int i = 0; i < reports::kReportsPerDay; ++i)
        ASSERT_EQ(file("q-" + std::to_string(i), asha, "unclear", kNoon + i),
                  reports::Filed::added);
    EXPECT_EQ(file("q-over", asha, "unclear", kNoon + 100), reports::Filed::overLimit);
    // Another account is not held back, and a repeat is still answered as one.
    EXPECT_EQ(file("q-over", account(), "unclear", kNoon + 100), reports::Filed::added);
    EXPECT_EQ(file("q-0", asha, "unclear", kNoon + 100), reports::Filed::already);
    // A day after the first report one more fits again.
    EXPECT_EQ(file("q-over", asha, "unclear", kNoon + reports::kDaySeconds), reports::Filed::added);
    EXPECT_EQ(file("q-late", asha, "unclear", kNoon + reports::kDaySeconds),
              reports::Filed::overLimit);
}

TEST_P(ReportStore, SummaryCountsEachReasonMostReportedFirst) {
    const std::string a = account(), b = account(), c = account();
    file("sci-0002", a, "offensive", kNoon);
    file("lit-0003", a, "wrong_answer", kNoon + 1);
    file("lit-0003", b, "wrong_answer", kNoon + 2);
    file("lit-0003", c, "two_answers", kNoon + 3);
    file("his-0004", b, "unclear", kNoon + 4);
    const auto list = store_->transact([](db::Tx& tx) { return reports::summary(tx); });
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].questionId, "lit-0003");
    EXPECT_EQ(list[0].total, 3);
    EXPECT_EQ(list[0].byReason, (std::array<std::int64_t, 4>{2, 1, 0, 0}));
    EXPECT_EQ(list[0].first, reports::utcText(kNoon + 1));
    EXPECT_EQ(list[0].last, reports::utcText(kNoon + 3));
    // Ties: the latest report first.
    EXPECT_EQ(list[1].questionId, "his-0004");
    EXPECT_EQ(list[2].questionId, "sci-0002");
    EXPECT_EQ(list[2].byReason, (std::array<std::int64_t, 4>{0, 0, 0, 1}));
}

TEST(ReportReasons, OnlyTheFixedListIsAReason) {
    for (const char* r : {"wrong_answer", "two_answers", "unclear", "offensive"})
        EXPECT_TRUE(reports::isReason(r)) << r;
    for (const char* r : {"", "Wrong_answer", "wrong answer", "spam", "unclear "})
        EXPECT_FALSE(reports::isReason(r)) << r;
    EXPECT_TRUE(reports::isMode("daily"));
    EXPECT_FALSE(reports::isMode("logo"));
}

INSTANTIATE_TEST_SUITE_P(Backends, ReportStore, ::testing::Values("sqlite", "postgres"),
                         [](const auto& info) { return info.param; });

}  // namespace
