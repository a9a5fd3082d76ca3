// The server link on the simulated platform: sending after the wait in call order, the
// no-network drop, the answer log lines, the stop at a missing field, connection notices,
// switching the link on from the start screen, and tokens kept out of the log.
#include <gtest/gtest.h>

#include "game/engine/World.hpp"
#include "game/net/ServerController.hpp"
#include "game/net/detail/Link.hpp"
#include "sim/SimGame.hpp"

namespace kw {
namespace {

const char* kDesign = R"({
  "name": "Net",
  "behaviours": [{"type": "UiManager"}],
  "views": [
    {"name": "ServerController", "kind": "node", "behaviours": [{"type": "ServerController"}]},
    {"name": "SocketIO", "kind": "node", "active": false,
     "behaviours": [{"type": "SocketIOComponent"}]},
    {"name": "Loding_Panel", "kind": "panel", "active": false},
    {"name": "NoInternetPanel", "kind": "panel", "active": false}
  ]
})";

class ServerControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        game.platform().assets.put("screens/Net.json", kDesign);
        game.platform().assets.put("screens/Other.json",
                                   R"({"name": "Other", "views": [
            {"name": "ServerController", "kind": "node",
             "behaviours": [{"type": "ServerController"}]}]})");
        game.loadScreen("Net");
        game.frame();
        link = ServerController::inst(game.world());
        ASSERT_NE(link, nullptr);
    }
    sim::SimSocketIoClient& socket() { return game.platform().socket; }
    const std::deque<std::string>& lines() { return game.world().log().lines(); }

    sim::SimGame game;
    ServerController* link = nullptr;
};

TEST_F(ServerControllerTest, RequestsLeaveAfterTheirWaitInCallOrder) {
    net::OnRequestSend(*link, "reqMainCategoryList", nlohmann::json::object());
    net::OnRequestSend(*link, "reqSubCategoryList", {{"mid", "m1"}, {"userid", "u1"}});
    EXPECT_EQ(lines().back(), R"(<color=yellow>Send = {"mid":"m1","userid":"u1"}</color>)");

    game.advance(0.45);
    EXPECT_TRUE(socket().emits().empty());
    game.advance(0.1);
    ASSERT_EQ(socket().emits().size(), 2u);
    EXPECT_EQ(socket().emits()[0].event, "reqMainCategoryList");
    EXPECT_EQ(socket().emits()[0].payload, nlohmann::json::object());
    EXPECT_EQ(socket().emits()[1].event, "reqSubCategoryList");
    EXPECT_EQ(socket().emits()[1].payload["mid"], "m1");

    // A later call waits its own half second, and requests survive a screen change.
    net::OnRequestSend(*link, "reqLeaderBoardList", nlohmann::json::object());
    game.world().loadScreen("Other");
    game.advance(0.3);
    EXPECT_EQ(socket().emitCount("reqLeaderBoardList"), 0);
    game.advance(0.3);
    EXPECT_EQ(socket().emitCount("reqLeaderBoardList"), 1);
    EXPECT_EQ(ServerController::inst(game.world()), link);  // the second copy removed itself
}

TEST_F(ServerControllerTest, WithoutNetworkTheRequestIsDroppedWithTheNoConnectionPanel) {
    game.view("Loding_Panel").setActive(true);
    game.platform().device.setReachable(false);
    net::OnRequestSend(*link, "reqLogin", {{"userid", "u1"}});
    EXPECT_EQ(lines().back(), R"(<color=yellow>Send = {"userid":"u1"}</color>)");
    EXPECT_FALSE(game.shown("Loding_Panel"));
    EXPECT_TRUE(game.shown("NoInternetPanel"));

    game.platform().device.setReachable(true);  // not queued: the network's return sends nothing
    game.advance(2);
    EXPECT_TRUE(socket().emits().empty());
}

TEST_F(ServerControllerTest, EveryAnswerIsLoggedWithItsPrefixAndUnknownEventsAreNot) {
    struct Row {
        const char* event;
        const char* prefix;
    };
    const Row rows[] = {
        {"resRegister", " Get Register Respons  : <color=green>Resond = "},
        {"resMoreList", " Get Respons Leaderboard : <color=green>Resond = "},
        {"resCoinPurchase", " Get Respons Category Unlock : <color=green>Resond = "},
        {"resFriendList", " Get Respons FriendList  : <color=green>Resond = "},
        {"resAcceptInvitation", " Get Respons Accept popup  : <color=green>Resond = "},
        {"resDisconnectUser", " Get Respons Connect MultiPlayer : <color=green>Resond = "},
        {"resLogoQuestionList", " Get Respons ogoQuiz : <color=green>Resond = "},
        {"resLogoUpdate", " Get Respons GiveAnsLogo : <color=green>Resond = "},
        {"resReportQuestion", " Get Respons Report Question : <color=green>Resond = "},
        {"resRefused", " Get Respons Refused : <color=green>Resond = "},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.event);
        const auto before = lines().size();
        socket().deliver(row.event, {{"status", true}, {"msg", "ok"}});
        game.frame();
        // The answer's own line comes first; its handler may log after it.
        ASSERT_GT(lines().size(), before);
        EXPECT_EQ(lines()[before],
                  std::string(row.prefix) + R"({"msg":"ok","status":true}</color>)");
    }
    // Every event of the table has a handler; nothing else does.
    // (resRefused among them, the withdrawal's answer, and the two of leaving a match and of its
    // resumption.)
    EXPECT_EQ(net::AnswerTable().size(), 42u);
    for (const auto& route : net::AnswerTable())
        EXPECT_TRUE(socket().hasHandler(route.event)) << route.event;
    socket().deliver("resSomethingElse", nlohmann::json::object());
    game.frame();
    EXPECT_EQ(socket().unhandled(), std::vector<std::string>{"resSomethingElse"});
}

// Answers whose request showed the loading panel hide it again, whatever they carry.
TEST_F(ServerControllerTest, AnswersThatEndAWaitHideTheLoadingPanel) {
    for (const char* event : {"resMoreAppCount", "resSubCategoryList"}) {
        SCOPED_TRACE(event);
        game.view("Loding_Panel").setActive(true);
        socket().deliver(event, {{"status", true}, {"msg", "ok"}});
        game.frame();
        EXPECT_FALSE(game.shown("Loding_Panel"));
    }
}

TEST_F(ServerControllerTest, AMissingFieldStopsTheHandlerThereAndLaterAnswersStillRun) {
    std::vector<std::string> effects;
    net::AnswerRoute route{
        "resProbe", " Probe : <color=green>Resond = ", [&](ServerController&, const auto& a) {
            effects.push_back(net::Text(a, "userid"));
            effects.push_back(std::to_string(net::Integer(a, "coin")));
            effects.push_back("after coin");
        }};
    net::Dispatch(*link, route, {{"userid", "u1"}});
    net::Dispatch(*link, route, {{"userid", "u2"}, {"coin", "oops"}});
    net::Dispatch(*link, route, {{"userid", "u3"}, {"coin", 5}});
    EXPECT_EQ(effects, (std::vector<std::string>{"u1", "u2", "u3", "5", "after coin"}));
    EXPECT_EQ(lines().back(), R"( Probe : <color=green>Resond = {"coin":5,"userid":"u3"}</color>)");
}

TEST_F(ServerControllerTest, TheStartScreenSwitchesTheLinkOnAndConnectionChangesAreLogged) {
    EXPECT_EQ(socket().connectCalls(), 0);  // inactive until the keyword fetch has ended
    game.view("SocketIO").setActive(true);
    game.frame();
    EXPECT_EQ(socket().url(), game.config().gameServerUrl);
    EXPECT_EQ(socket().calls().front(), "configure " + game.config().gameServerUrl);
    EXPECT_EQ(socket().connectCalls(), 1);
    game.frame();  // the connect notice
    EXPECT_EQ(lines().back(), "<color=green>Socket Connected</color>");
    socket().deliverDisconnect();
    game.frame();
    EXPECT_EQ(lines().back(), "<color=red>Socket Disconnected</color>");

    link->Activate();  // again: the client reconnects on its own, not the link
    EXPECT_EQ(socket().connectCalls(), 1);
}

TEST_F(ServerControllerTest, AccessAndPushTokensNeverReachTheLog) {
    const std::string pic = "https://graph.example/me/picture?access_token=EAAB77secret&type=large";
    net::OnRequestSend(*link, "reqRegister",
                       {{"userid", "fb1"}, {"profilepic", pic}, {"firetoken", "push-token-42"}});
    socket().deliver("resLogin", {{"data", {{"profilepic", pic}}}});
    game.frame();
    game.world().log().write("token was EAAB77secret");
    for (const auto& line : lines()) {
        EXPECT_EQ(line.find("EAAB77secret"), std::string::npos) << line;
        EXPECT_EQ(line.find("push-token-42"), std::string::npos) << line;
    }
    EXPECT_TRUE(game.logged("access_token=&type=large"));
    game.advance(0.6);  // the wire keeps the whole address
    EXPECT_EQ(socket().lastPayload("reqRegister")["profilepic"], pic);
}

}  // namespace
}  // namespace kw
