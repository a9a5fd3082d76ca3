#include <gtest/gtest.h>

#include "tests/startup/start_fixture.hpp"

namespace kw::test {
namespace {

class KeywordFetchTest : public StartFixture {};

TEST_F(KeywordFetchTest, StoresEveryPairInListOrderAndLoadsTheAppOpenAd) {
    game.platform().settings.presetString("QurekaLink", "from an earlier start");
    game.platform().settings.presetString("LoginStatus", "Facebook");  // stays on the start screen
    const std::string body = keywordList({{"GameVersion", "1.7"},
                                          {"Video_Reward_Coins", "200"},
                                          {"UpdateLink", "https://store.example/kwelmora"},
                                          {"Video_Reward_Coins", "300"}});
    answerKeywords(body);
    launch();

    EXPECT_EQ(stored("GameVersion"), "1.7");
    EXPECT_EQ(stored("UpdateLink"), "https://store.example/kwelmora");
    EXPECT_EQ(stored("Video_Reward_Coins"), "300");  // the later duplicate wins
    EXPECT_EQ(stored("QurekaLink"), "from an earlier start");
    EXPECT_TRUE(game.logged("<color=green>Getdata  = " + body + "</color>"));
    EXPECT_TRUE(fakes->has("LoadAd"));
    // The sequence went on: the server link's client is switched on.
    EXPECT_TRUE(game.view("SocketIO").activeSelf());
    EXPECT_EQ(stored("GameMode"), "online");
}

TEST_F(KeywordFetchTest, AnEmptyListStoresNothingAndTheStartUpGoesOn) {
    answerKeywords(R"({"status":"true","msg":"List.","list":[]})");
    launch();
    EXPECT_EQ(game.screenName(), "Login");
    EXPECT_FALSE(game.platform().settings.hasKey("GameVersion"));
}

// A failed fetch shows the maintenance message, stores nothing, keeps what an earlier
// start stored and does not go past the start screen.
TEST_F(KeywordFetchTest, AFailedFetchShowsMaintenanceAndKeepsEarlierKeywords) {
    const std::string valid = keywordList({{"GameVersion", "9.9"}, {"Fresh_Key", "x"}});
    const struct {
        const char* why;
        sim::SimHttpAnswer answer;
    } cases[] = {
        {"network error", sim::SimHttpAnswer::networkError()},
        {"HTTP 500 with a readable list", sim::SimHttpAnswer::withStatus(500, valid)},
        {"HTTP 404", sim::SimHttpAnswer::withStatus(404, "not found")},
        {"not JSON", sim::SimHttpAnswer::ok("<html>maintenance</html>")},
        {"a JSON array", sim::SimHttpAnswer::ok("[]")},
        {"no list", sim::SimHttpAnswer::ok(R"({"status":"true","msg":"List."})")},
        {"list is not an array", sim::SimHttpAnswer::ok(R"({"list":{"keyword":"A"}})")},
        {"a pair that is not an object", sim::SimHttpAnswer::ok(R"({"list":["GameVersion"]})")},
        {"a pair without keyword",
         sim::SimHttpAnswer::ok(R"({"list":[{"keyword":"Fresh_Key","value":"1"},{"value":"2"}]})")},
        {"a keyword that is not text",
         sim::SimHttpAnswer::ok(R"({"list":[{"keyword":7,"value":"2"}]})")},
        {"a pair without value",
         sim::SimHttpAnswer::ok(
             R"({"list":[{"keyword":"Fresh_Key","value":"1"},{"keyword":"B"}]})")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        game.platform().settings.presetString("GameVersion", "1.5");
        game.platform().settings.erase("Fresh_Key");
        game.platform().settings.erase("GameMode");
        game.platform().http.answer(kKeywordUrl, c.answer);
        launch();
        game.advance(3);

        EXPECT_TRUE(maintenanceShown());
        EXPECT_EQ(stored("GameVersion"), "1.5");
        EXPECT_FALSE(game.platform().settings.hasKey("Fresh_Key"));
        EXPECT_FALSE(game.platform().settings.hasKey("GameMode"));
        EXPECT_FALSE(game.view("SocketIO").activeSelf());
        EXPECT_FALSE(fakes->has("LoadAd"));
        EXPECT_TRUE(game.logged("<color=green>Getdata  = "));
    }
}

}  // namespace
}  // namespace kw::test
