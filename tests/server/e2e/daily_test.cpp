// The daily modes over the real server on loopback, on SQLite and on PostgreSQL: the wire form
// of the daily question bank (the rules on virtual time are in tests/server/daily_test.cpp).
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

INSTANTIATE_TEST_SUITE_P(Stores, Daily, ::testing::Values(Backend::sqlite, Backend::postgres),
                         BackendName);

}  // namespace
