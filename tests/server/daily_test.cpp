// The daily modes' rules on the store, on SQLite (a real file) and on PostgreSQL (the test
// cluster), on virtual time: the rounds of a period.
#include "server/src/accounts.hpp"
#include "server/src/daily/daily_rules.hpp"
#include "server/src/daily/daily_service.hpp"
#include "server/src/random_id.hpp"
#include "server/src/store/pg_store.hpp"
#include "server/src/store/schema.hpp"
#include "server/src/store/sqlite_store.hpp"
#include "tests/server/support/pg_schema.hpp"
#include "tests/server/support/postgres.hpp"
#include "tests/server/support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <set>

using namespace kw::server;
using namespace std::chrono;

namespace {

constexpr std::int64_t kDay = 86400;
// Day 20000 of the Unix epoch (4 October 2024), 10:00 UTC.
const sys_seconds kMorning{seconds{20000 * kDay + 10 * 3600}};

// Seven English rounds of 20 questions with ids unique across the pool; the first three also
// in Hindi (the same ids), the others English only.
Catalogue dailyCatalogue() {
    Catalogue c;
    for (int r = 1; r <= 7; ++r) {
        for (const std::string language : {"english", "hindi"}) {
            if (language == "hindi" && r > 3) continue;
            DailyRound round;
            round.id = "daily-00" + std::to_string(r);
            for (int q = 0; q < kDailyRoundQuestions; ++q) {
                Question question;
                question.id = round.id + "-" + std::to_string(q);
                question.type = "text";
                question.que = (language == "hindi" ? "प्रश्न " : "Question ") + question.id;
                for (int o = 0; o < 4; ++o) question.options[o] = "o" + std::to_string(o);
                question.ans = "o0";
                round.questions.push_back(question);
            }
            c.dailyRounds[language].push_back(round);
        }
    }
    return c;
}

DailySettings settings() {
    DailySettings s;
    s.period = seconds(kDay);
    s.calendarAmounts = {50, 100, 150, 200, 250, 300, 500};
    s.questionSeconds = 30;
    return s;
}

class DailyTest : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        if (GetParam() == "sqlite") {
            store_ = std::make_unique<db::SqliteStore>((dir_.path() / "kw.db").string(), 4, 10000);
        } else {
            KW_REQUIRE_POSTGRES(cluster);
            pg_ = std::make_unique<kwtest::PgSchema>(cluster);
            store_ = pg_->store(4);
        }
        db::migrate(*store_);
        account_ = store_->transact([&](db::Tx& tx) {
            NewAccount fields;
            fields.loginType = "guest";
            fields.externalId = randomId128();
            fields.name = "Asha";
            return Accounts::create(tx, fields).id;
        });
    }

    void TearDown() override {
        store_.reset();
        pg_.reset();
    }

    Outcome<DailyRoundOpening> open(sys_seconds now, const std::string& language = "english") {
        return openDailyRound(*store_, catalogue_, settings(), account_, language, now);
    }

    kwtest::TempDir dir_;
    std::unique_ptr<kwtest::PgSchema> pg_;
    std::unique_ptr<db::Store> store_;
    Catalogue catalogue_ = dailyCatalogue();
    std::string account_;
};

TEST_P(DailyTest, FiveRoundsAPeriodWithoutARepeatThenTheNextPeriodsTimes) {
    std::set<std::string> rounds, questions;
    for (int n = 1; n <= 5; ++n) {
        const auto o = open(kMorning + minutes(n));
        ASSERT_FALSE(o.refusal);
        ASSERT_TRUE(o.value.opened);
        EXPECT_EQ(o.value.status.roundsPlayed, n);
        EXPECT_EQ(o.value.content->questions.size(), 20u);
        rounds.insert(o.value.round.contentRound);
        for (const auto& q : o.value.content->questions) questions.insert(q.id);
    }
    EXPECT_EQ(rounds.size(), 5u);
    EXPECT_EQ(questions.size(), 100u);

    const auto closed = open(kMorning + hours(1));
    EXPECT_FALSE(closed.value.opened);
    EXPECT_FALSE(closed.value.status.open);
    EXPECT_EQ(closed.value.status.roundsPlayed, 5);
    EXPECT_EQ(usDateText(closed.value.status.nextPeriod), "10/5/2024 12:00:00 AM");

    // The next period opens its first round again, with other rounds of the pool.
    const auto next = open(sys_seconds{seconds{20001 * kDay}});
    ASSERT_TRUE(next.value.opened);
    EXPECT_EQ(next.value.status.roundsPlayed, 1);
    EXPECT_EQ(rounds.count(next.value.round.contentRound), 0u);
}

TEST_P(DailyTest, HindiWhereTheRoundHasItEnglishWhereItHasNot) {
    // Period 20000 serves the pool's rounds from 20000 × 5 mod 7 = 5 on: daily-006 and
    // daily-007 are English only, daily-001 to daily-003 have Hindi.
    std::vector<std::string> served;
    for (int n = 1; n <= 5; ++n) {
        const auto o = open(kMorning + minutes(n), "hindi");
        ASSERT_TRUE(o.value.opened);
        served.push_back(o.value.round.contentRound + " " + o.value.round.language);
        EXPECT_EQ(o.value.content->questions[0].que.rfind("प्रश्न", 0) == 0,
                  o.value.round.language == "hindi");
    }
    EXPECT_EQ(served,
              (std::vector<std::string>{"daily-006 english", "daily-007 english", "daily-001 hindi",
                                        "daily-002 hindi", "daily-003 hindi"}));
}

INSTANTIATE_TEST_SUITE_P(Backends, DailyTest, ::testing::Values("sqlite", "postgres"),
                         [](const auto& info) { return info.param; });

TEST(DailyRules, AmountListsReadAsTheGameReadsThem) {
    EXPECT_EQ(parseAmountList("10, 54 ,68"), (std::vector<std::int64_t>{10, 54, 68}));
    for (const std::string bad : {"", "10,,12", "10,x", "-5", "10,"})
        EXPECT_FALSE(parseAmountList(bad)) << bad;
    EXPECT_EQ(winnableAmounts({10, 54, 68}, {0, 2, 7, -1}), (std::set<std::int64_t>{10, 68}));
}

}  // namespace
