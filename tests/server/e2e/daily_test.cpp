// The daily modes over the real server on loopback, on SQLite and on PostgreSQL: the wire forms
// of the daily question bank and the daily reward calendar, and the daily reason codes of
// "reqCoinUpdate" against honest and cheating claims (the rules on virtual time are in
// tests/server/daily_test.cpp); afterwards the ledger must explain the balances.
#include "server/src/wallet.hpp"
#include "tests/server/e2e/store_player.hpp"
#include "tests/server/e2e/store_server.hpp"

#include <gtest/gtest.h>

#include <regex>
#include <set>

using namespace kwtest;
using nlohmann::json;

namespace {

using Player = StorePlayer;

// The daily entry and six English rounds of 20 questions, the first also in Hindi.
void writeContent(const TempDir& dir) {
    dir.write("content/catalog/maincat.json", json{{"maincat",
                                                    {{{"_id", "mc-daily"},
                                                      {"name", "Daily Quiz"},
                                                      {"pic", "/pictures/categories/mc-daily.png"},
                                                      {"kind", "daily"}}}}}
                                                  .dump());
    dir.write("content/catalog/subcat.json", json{{"subcat", json::array()}}.dump());
    for (const std::string language : {"english", "hindi"}) {
        json rounds = json::array();
        for (int r = 1; r <= (language == "hindi" ? 1 : 6); ++r) {
            json questions = json::array();
            for (int q = 0; q < 20; ++q) {
                const std::string id = "daily-" + std::to_string(r) + "-" + std::to_string(q);
                questions.push_back({{"id", id},
                                     {"difficulty", 1 + q / 4},
                                     {"type", "text"},
                                     {"que", (language == "hindi" ? "प्रश्न " : "Question ") + id},
                                     {"options1", "right"},
                                     {"options2", "b"},
                                     {"options3", "c"},
                                     {"options4", "d"},
                                     {"ans", "right"}});
            }
            rounds.push_back({{"id", "daily-00" + std::to_string(r)}, {"questions", questions}});
        }
        dir.write("content/catalog/daily/" + language + ".json",
                  json{{"language", language}, {"roundSize", 20}, {"rounds", rounds}}.dump());
    }
}

class Daily : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        if (GetParam() == Backend::postgres) {
            KW_REQUIRE_POSTGRES(cluster);
            server_.start(&cluster, writeContent);
        } else {
            server_.start(nullptr, writeContent);
        }
    }

    std::vector<std::string> ledgerIds(const Player& p) {
        std::vector<std::string> ids;
        server_.inStore([&](kw::server::db::Tx& tx) {
            for (const auto& row : kw::server::Wallet::ledger(tx, p.id))
                ids.push_back(row.requestId);
            EXPECT_EQ(kw::server::Wallet::audit(tx, p.id), "");
        });
        return ids;
    }

    StoreServer server_{GetParam(), "daily"};
};

json questionBank(Player& p, const std::string& language = "english") {
    return p.ask("reqDailyQuesionBank",
                 {{"userid", p.id}, {"ltype", "dev"}, {"language", language}});
}

TEST_P(Daily, TheQuestionBankOpensFiveRoundsAPeriodThenGivesTheNextPeriodsTimes) {
    Player p(server_, 0);
    const std::regex date(R"(\d{1,2}/\d{1,2}/\d{4} \d{1,2}:\d{2}:\d{2} [AP]M)");
    std::set<std::string> seen;
    for (int n = 1; n <= 5; ++n) {
        const json bank = questionBank(p, n == 1 ? "hindi" : "english");
        EXPECT_EQ(bank["isRound"], true);
        EXPECT_EQ(bank["dailyround"], n);
        ASSERT_EQ(bank["dailyquestionbank"].size(), 20u);
        for (const auto& q : bank["dailyquestionbank"]) {
            for (const auto* field :
                 {"type", "que", "options1", "options2", "options3", "options4", "ans"})
                EXPECT_TRUE(q[field].is_string()) << field;
            EXPECT_TRUE(seen.insert(q["id"].get<std::string>()).second) << "repeated " << q["id"];
        }
        EXPECT_TRUE(std::regex_match(bank["dailyrounddate"].get<std::string>(), date));
        EXPECT_TRUE(std::regex_match(bank["nextrounddate"].get<std::string>(), date));
    }
    // With all five played: no round, the dates at the top and in `data`, no questions.
    const json closed = questionBank(p);
    EXPECT_EQ(closed["isRound"], false);
    EXPECT_EQ(closed["dailyround"], 5);
    EXPECT_TRUE(closed["dailyquestionbank"].empty());
    EXPECT_EQ(closed["data"]["nextrounddate"], closed["nextrounddate"]);
    EXPECT_TRUE(std::regex_match(closed["data"]["dailyrounddate"].get<std::string>(), date));
}

TEST_P(Daily, ARoundPaysOnceAndNeverAboveEveryQuestionRightDoubled) {
    Player p(server_, 0), other(server_, 0);
    p.expectRefused("reqCoinUpdate", p.coinUpdate(70, 0, 0, "RoundManager"), "no_round");
    questionBank(p);
    // "Round_Que_Coins" ships at 10: at most 20 × 10 × 2.
    p.expectRefused("reqCoinUpdate", p.coinUpdate(410, 0, 0, "RoundManager"), "over_round");
    p.expectRefused("reqCoinUpdate", p.coinUpdate(75, 0, 0, "RoundManager"), "amount_mismatch");
    p.expectRefused("reqCoinUpdate", p.coinUpdate(70, 5, 0, "RoundManager"), "amount_mismatch");
    other.expectRefused("reqCoinUpdate", other.coinUpdate(70, 0, 0, "RoundManager"), "no_round");
    EXPECT_EQ(p.ask("reqCoinUpdate", p.coinUpdate(140, 0, 0, "RoundManager"))["coinupdate"]["coin"],
              140);
    p.expectRefused("reqCoinUpdate", p.coinUpdate(140, 0, 0, "RoundManager"), "already_paid");
    p.expectRefused("reqCoinUpdate", p.coinUpdate(70, 0, 0, "RoundManager"), "already_paid");
    questionBank(p);
    EXPECT_EQ(p.ask("reqCoinUpdate", p.coinUpdate(400, 0, 0, "RoundManager"))["coinupdate"]["coin"],
              540);
    const auto ids = ledgerIds(p);
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_TRUE(ids[0].starts_with("daily/") && ids[0].ends_with("/RoundManager")) << ids[0];
}

TEST_P(Daily, TheCalendarHasOneDayPendingThatIsClaimedAndPaidOnce) {
    Player p(server_, 0);
    const json list = p.ask("reqDailyRewardList", {{"userid", p.id}, {"ltype", "dev"}});
    ASSERT_EQ(list["dailyRewardData"].size(), 7u);
    const std::vector<std::int64_t> amounts = {50, 100, 150, 200, 250, 300, 500};
    for (std::size_t i = 0; i < 7; ++i) {
        const json& day = list["dailyRewardData"][i];
        EXPECT_EQ(day, (json{{"day", i + 1},
                             {"coin", amounts[i]},
                             {"diamond", 0},
                             {"isLock", i > 0},
                             {"isPending", i == 0}}));
    }
    p.expectRefused("reqCoinUpdate", p.coinUpdate(500, 0, 0, "Daily Reward"), "amount_mismatch");
    const json claim = {{"userid", p.id}, {"ltype", "dev"}, {"requestid", "claim-1"}};
    const json claimed = p.ask("reqUpdateDailyReward", claim);
    EXPECT_EQ(claimed["dailyRewardData"][0]["isPending"], false);
    EXPECT_EQ(claimed["dailyRewardData"][0]["isLock"], false);
    // The same claim resent after a lost answer is answered again, not refused.
    const json resent = p.ask("reqUpdateDailyReward", claim);
    EXPECT_EQ(resent["status"], true);
    EXPECT_EQ(resent["dailyRewardData"], claimed["dailyRewardData"]);
    p.expectRefused("reqUpdateDailyReward", {{"userid", p.id}, {"ltype", "dev"}}, "not_pending");
    EXPECT_EQ(p.ask("reqCoinUpdate", p.coinUpdate(100, 0, 0, "Daily Reward"))["coinupdate"]["coin"],
              100);  // doubled by the video
    p.expectRefused("reqCoinUpdate", p.coinUpdate(50, 0, 0, "Daily Reward"), "already_paid");
    EXPECT_EQ(p.ask("reqDailyRewardList",
                    {{"userid", p.id}, {"ltype", "dev"}})["dailyRewardData"][1]["isLock"],
              true);
    EXPECT_EQ(ledgerIds(p).size(), 1u);
}

TEST_P(Daily, TwoConnectionsClaimingOneDayAtOnceArePaidOnce) {
    const std::string devid = kw::server::randomId128();
    Player a(server_, 0, devid), b(server_, 0, devid);
    ASSERT_EQ(a.id, b.id);
    for (const auto& [event, body] : std::vector<std::pair<std::string, json>>{
             {"reqUpdateDailyReward", {{"userid", a.id}, {"ltype", "dev"}}},
             {"reqCoinUpdate", a.coinUpdate(50, 0, 0, "Daily Reward")}}) {
        SCOPED_TRACE(event);
        a.emit(event, body);
        b.emit(event, body);
        a.balance();
        b.balance();
        const std::string answer = "res" + event.substr(3);
        EXPECT_EQ(a.pending(answer) + b.pending(answer), 1u) << "both or neither was answered";
        // The other one is told it was refused.
        EXPECT_EQ(a.pending("resRefused") + b.pending("resRefused"), 1u);
        for (Player* p : {&a, &b}) {
            p->take(answer);
            p->take("resRefused");
        }
    }
    EXPECT_EQ(a.balance(), (Balance{50, 0}));
    EXPECT_EQ(ledgerIds(a).size(), 1u);
}

TEST_P(Daily, TheWheelAndTheVideoPayOnlyWhatTheServerOffers) {
    Player p(server_, 0);
    // The shipped wheel wins 10, 15 or 12; one payout, then the rest.
    p.expectRefused("reqCoinUpdate", p.coinUpdate(200, 0, 0, "spin"), "not_winnable");
    EXPECT_EQ(p.ask("reqCoinUpdate", p.coinUpdate(15, 0, 0, "spin"))["coinupdate"]["coin"], 15);
    p.expectRefused("reqCoinUpdate", p.coinUpdate(15, 0, 0, "spin"), "spin_resting");
    p.expectRefused("reqCoinUpdate", p.coinUpdate(10, 0, 0, "spin"), "spin_resting");
    // "Video_Reward_Coins" ships at 200.
    p.expectRefused("reqCoinUpdate", p.coinUpdate(1000, 0, 0, "Videoads"), "amount_mismatch");
    EXPECT_EQ(p.ask("reqCoinUpdate", p.coinUpdate(200, 0, 0, "Videoads"))["coinupdate"]["coin"],
              215);
    const auto ids = ledgerIds(p);
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids[0], "spin/1");
    EXPECT_TRUE(std::regex_match(ids[1], std::regex(R"(video/\d+/1)"))) << ids[1];
}

INSTANTIATE_TEST_SUITE_P(Stores, Daily, ::testing::Values(Backend::sqlite, Backend::postgres),
                         BackendName);

}  // namespace
