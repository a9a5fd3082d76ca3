// The server link across dropped connections: the silent re-login before anything that
// waited, the wallet requests kept in the settings store and sent again with their ids, the
// loading panel that gives up after the request timeout with its retry, and the refusals the
// server answers.
#include <gtest/gtest.h>

#include "game/engine/World.hpp"
#include "game/model/PlayerRecord.hpp"
#include "game/net/ServerController.hpp"
#include "sim/SimGame.hpp"
#include "tests/accounts/accounts_fixture.hpp"

namespace kw {
namespace {

using nlohmann::json;

// A screen with the shell's panels (no connection with its retry, error, loading) and the
// link; stand-ins for the screens the answers open.
const char* kDesign = R"({
  "name": "Net", "fragments": ["Shell"],
  "views": [
    {"name": "ServerController", "kind": "node", "behaviours": [{"type": "ServerController"}]}
  ]})";
const char* kStandIn = R"({"name": "%", "fragments": ["Shell"], "views": []})";

constexpr const char* kDevice = "device-1";
constexpr const char* kAccount = "srv-77";

class Connection : public ::testing::Test {
  protected:
    explicit Connection(GameConfig config = {}) : game(std::move(config)) {}

    void SetUp() override {
        auto& assets = game.platform().assets;
        assets.put("screens/Net.json", kDesign);
        for (const char* name : {"MainManu", "Level"}) {
            std::string design = kStandIn;
            design.replace(design.find('%'), 1, name);
            assets.put(std::string("screens/") + name + ".json", design);
        }
        game.platform().settings.setString("language", "english");
        start();
    }

    // A run of the app: the link on its screen, switched on and connected.
    void start() {
        game.loadScreen("Net");
        game.frame();
        link = ServerController::inst(game.world());
        ASSERT_NE(link, nullptr);
        game.world().shared<SpaceScreenStatics>().FirebaseToken = "push-1";
        link->Activate();
        game.frame();  // the connect notice
    }

    // The guest registers and the server accepts it (the answer opens no screen here).
    void registerGuest(json account = test::AccountsGame::account()) {
        account["userid"] = kAccount;
        link->OnGuestRegisterRequset(kDevice, "Asha", "guest", "push-1", 0, 0, "");
        game.advance(0.6);
        answer("resGuestRegister", {{"flag", true}, {"data", account}});
    }
    // The stored guest login of a later run; its answer opens the main menu.
    void guestLogin(const std::string& account = kAccount) {
        link->OnGuestLoginRequest(kDevice, "push-1");
        game.advance(0.6);
        auto data = test::AccountsGame::account();
        data["userid"] = account;
        answer("resGuestLogin", {{"flag", true}, {"data", data}});
    }

    void answer(const std::string& event, const json& payload) {
        socket().deliver(event, payload);
        game.advance(0.1);
    }
    void drop() {
        socket().deliverDisconnect();
        game.frame();
    }
    void reconnect() {
        socket().deliverConnect();
        game.frame();
    }
    // The events emitted since `from`, in order.
    std::vector<std::string> emittedSince(std::size_t from) {
        std::vector<std::string> out;
        for (std::size_t i = from; i < socket().emits().size(); ++i)
            out.push_back(socket().emits()[i].event);
        return out;
    }
    sim::SimSocketIoClient& socket() { return game.platform().socket; }
    SpaceScreenStatics& record() { return game.world().shared<SpaceScreenStatics>(); }
    std::string stored() { return game.platform().settings.getString("PendingRequests"); }

    sim::SimGame game;
    ServerController* link = nullptr;
};

TEST_F(Connection, AfterAReconnectTheLinkLogsInAgainSilentlyBeforeAnythingThatWaited) {
    registerGuest();
    // A lifeline out when the server goes: no answer.
    link->OnUpdateUserCoinRequest(kAccount, 50, 0, 0, "guest", "User Life line");
    game.advance(0.6);
    const std::string lifelineId = socket().lastPayload("reqCoinUpdate")["requestid"];
    drop();
    EXPECT_TRUE(link->ServerGone());

    // Requests made while it is gone wait in the link.
    const auto before = socket().emits().size();
    link->OnGetMainCategoryRequest();
    link->OnRingSelectRequest("https://pics.example/rings/ring-01.png");
    game.advance(3);
    EXPECT_TRUE(emittedSince(before).empty());

    // Back: the stored login goes first and alone, and what is asked meanwhile waits too.
    reconnect();
    ASSERT_EQ(emittedSince(before), std::vector<std::string>{"reqGuestLogin"});
    EXPECT_EQ(socket().lastPayload("reqGuestLogin"),
              (json{{"userid", kDevice}, {"firetoken", "push-1"}, {"language", "english"}}));
    link->OnLeaderboardRequest();
    game.advance(2);
    EXPECT_EQ(emittedSince(before).size(), 1u);
    EXPECT_TRUE(link->ServerGone());

    // Its answer changes no screen; the balance becomes the server's; then the rest leaves
    // in call order, the unanswered lifeline with its own id.
    auto account = test::AccountsGame::account();
    account["userid"] = kAccount;
    account["coin"] = 900;
    answer("resGuestLogin", {{"flag", true}, {"data", account}});
    game.advance(0.6);
    EXPECT_EQ(game.screenName(), "Net");
    EXPECT_EQ(record().CoinsCounter, 900);
    EXPECT_FALSE(link->ServerGone());
    EXPECT_EQ(emittedSince(before),
              (std::vector<std::string>{"reqGuestLogin", "reqCoinUpdate", "reqMainCategoryList",
                                        "reqRingUpdate", "reqLeaderBoardList"}));
    EXPECT_EQ(socket().lastPayload("reqCoinUpdate")["requestid"], lifelineId);
    EXPECT_TRUE(game.logged("logged in again"));
}

TEST_F(Connection, AStoredLoginTheServerRefusesOnReconnectOpensTheLoginScreen) {
    registerGuest();
    EXPECT_EQ(game.platform().settings.getString("LoginStatus"), "Guest");
    drop();
    reconnect();
    // Refused for a passing reason, the re-login goes again a moment later.
    const int sent = socket().emitCount("reqGuestLogin");
    answer("resRefused",
           {{"status", false}, {"event", "reqGuestLogin"}, {"reason", "rate_limited"}});
    game.advance(2.5);
    EXPECT_EQ(socket().emitCount("reqGuestLogin"), sent + 1);
    EXPECT_EQ(game.screenName(), "Net");
    answer("resGuestLogin", {{"status", false}, {"msg", "no guest account for this device"}});
    game.frame();
    EXPECT_EQ(game.screenName(), "Login");
    EXPECT_EQ(game.platform().settings.getString("LoginStatus"), "Fresh");
}

TEST_F(Connection, ALoginRefusedForItsFieldsEndsLikeAnyRefusedLogin) {
    link->OnGuestRegisterRequset(kDevice, "Asha", "guest", "push-1", 0, 0, "");
    game.advance(0.6);
    answer("resRefused", {{"status", false},
                          {"event", "reqGuestRegister"},
                          {"reason", "invalid"},
                          {"msg", "field \"name\" is too long"}});
    EXPECT_FALSE(game.shown("Loding_Panel"));
    EXPECT_TRUE(game.shown("Error_Panel"));
    EXPECT_EQ(game.text("Error_Title_txt"), "Login Failed");
    EXPECT_EQ(game.platform().settings.getString("LoginStatus"), "");
}

TEST_F(Connection, AWalletRequestIsKeptUntilAnsweredAcrossARestartAndGoesOnlyForItsAccount) {
    registerGuest();
    link->OnUpdateUserCoinRequest(kAccount, 500, 2, 30, "guest", "QuizWin");
    game.advance(0.6);
    const json payout = socket().lastPayload("reqCoinUpdate");
    const std::string id = payout["requestid"];
    EXPECT_LE(id.size(), 64u);
    EXPECT_NE(stored().find(id), std::string::npos);

    // The app goes before the answer. The next run keeps the payout back until its
    // account has logged in; another account's login does not send it.
    game.restart();
    start();
    const auto before = socket().emits().size();
    game.advance(2);
    EXPECT_TRUE(emittedSince(before).empty());
    guestLogin("srv-someone-else");
    game.advance(1);
    EXPECT_EQ(socket().emitCount("reqCoinUpdate"), 1);  // the first run's only
    guestLogin(kAccount);
    game.advance(0.1);
    ASSERT_EQ(socket().emitCount("reqCoinUpdate"), 2);
    EXPECT_EQ(socket().lastPayload("reqCoinUpdate"), payout);

    // The server's answer names the request; its totals are the balance shown, and the
    // store forgets it: a later run sends nothing again.
    answer("resCoinUpdate",
           {{"requestid", id},
            {"coinupdate", {{"coin", 1700}, {"diamond", 37}, {"exp", 340}, {"level", 4}}}});
    EXPECT_EQ(record().CoinsCounter, 1700);
    EXPECT_EQ(stored().find(id), std::string::npos);
    game.restart();
    start();
    guestLogin(kAccount);
    game.advance(1);
    EXPECT_EQ(socket().emitCount("reqCoinUpdate"), 2);
}

// The climb an unanswered question bank was for ends with its run: the next run does not
// charge its fee, while the unlock and the payout left with it still go.
TEST_F(Connection, AQuestionBankOfAnEarlierRunIsNotAskedAgain) {
    registerGuest();
    link->OnCategoryunlockRequest("s2", 1500, "guest");
    link->OnQuetionBankRequest("s1", "text", 100, "guest");
    link->OnUpdateUserCoinRequest(kAccount, 500, 2, 30, "guest", "QuizWin");
    game.advance(0.6);
    ASSERT_EQ(socket().emitCount("reqQuesionBank"), 1);

    game.restart();
    start();
    guestLogin(kAccount);
    game.advance(1);
    EXPECT_EQ(socket().emitCount("reqQuesionBank"), 1);
    EXPECT_EQ(socket().emitCount("reqUnlockCat"), 2);
    EXPECT_EQ(socket().emitCount("reqCoinUpdate"), 2);
    EXPECT_EQ(stored().find("reqQuesionBank"), std::string::npos);
}

// A logo report whose answer was lost goes again after the re-login; the server counted it
// the first time and says so. That closes it without telling the player something failed;
// the same refusal of a first sending is shown as any other.
TEST_F(Connection, AResentReportTheServerHadCountedAlreadyClosesQuietly) {
    registerGuest();
    link->GiveAnsLogoRequest(1, 50, 0, 0);
    game.advance(0.6);
    ASSERT_EQ(socket().emitCount("reqLogoUpdate"), 1);
    drop();
    reconnect();
    auto account = test::AccountsGame::account();
    account["userid"] = kAccount;
    account["coin"] = 1234;
    answer("resGuestLogin", {{"flag", true}, {"data", account}});
    game.advance(0.6);
    ASSERT_EQ(socket().emitCount("reqLogoUpdate"), 2);
    const auto refusal = [](const char* requestId) {
        return json{{"status", false},
                    {"event", "reqLogoUpdate"},
                    {"reason", "already_solved"},
                    {"msg", "a logo counted before"},
                    {"requestid", requestId}};
    };
    answer("resRefused", refusal("logo/0/0"));
    EXPECT_FALSE(game.shown("Error_Panel"));
    EXPECT_EQ(record().CoinsCounter, 1234);
    EXPECT_EQ(stored().find("logo/0/0"), std::string::npos);

    link->GiveAnsLogoRequest(1, 50, 0, 1);
    game.advance(0.6);
    answer("resRefused", refusal("logo/0/1"));
    EXPECT_TRUE(game.shown("Error_Panel"));
    EXPECT_EQ(stored().find("logo/0/1"), std::string::npos);
}

TEST_F(Connection, AnUnansweredRequestGivesUpAfterTheTimeoutAndTheRetrySendsItAgain) {
    drop();
    link->OnGetMainCategoryRequest();
    EXPECT_TRUE(game.shown("Loding_Panel"));
    game.advance(14.5);
    EXPECT_TRUE(game.shown("Loding_Panel"));
    EXPECT_FALSE(game.shown("NoInternetPanel"));
    game.advance(1);
    EXPECT_FALSE(game.shown("Loding_Panel"));
    EXPECT_TRUE(game.shown("NoInternetPanel"));
    EXPECT_TRUE(game.logged("no answer to reqMainCategoryList after 15 s"));

    // Given up: the connection's return alone does not send it; the retry does.
    reconnect();
    game.advance(1);
    EXPECT_EQ(socket().emitCount("reqMainCategoryList"), 0);
    game.click("NoInternet_Retry_btn");
    EXPECT_FALSE(game.shown("NoInternetPanel"));
    EXPECT_TRUE(game.shown("Loding_Panel"));
    game.advance(0.6);
    EXPECT_EQ(socket().emitCount("reqMainCategoryList"), 1);
    answer("resMainCategoryList", {{"maincat", json::array()}});
    game.frame();
    EXPECT_EQ(game.screenName(), "Level");
}

class ShortTimeout : public Connection {
  protected:
    static GameConfig config() {
        GameConfig c;
        c.requestTimeoutSeconds = 5;
        return c;
    }
    ShortTimeout() : Connection(config()) {}
};

TEST_F(ShortTimeout, TheTimeoutIsTheConfiguredOneAndALateAnswerStillLands) {
    link->OnLeaderboardRequest();
    game.advance(4.9);
    EXPECT_TRUE(game.shown("Loding_Panel"));
    game.advance(0.2);
    EXPECT_TRUE(game.shown("NoInternetPanel"));
    // The answer that comes after all ends the wait: the panel goes.
    answer("resLeaderBoardList", {{"data", json::array()}});
    EXPECT_FALSE(game.shown("NoInternetPanel"));
}

TEST_F(Connection, ARefusalEndsTheWaitWithAMessageOrTheRequestGoesAgain) {
    registerGuest();
    const json totals = {{"coin", 80}, {"diamond", 3}, {"exp", 10}, {"level", 1}};
    struct Case {
        const char* reason;
        bool awaited;       // the fee (loading panel) or a payout (none)
        bool sentAgain;     // a passing reason: the same request goes again
        const char* title;  // the pop-up's title, "" for none
    };
    for (const Case c :
         {Case{"insufficient_coins", true, false, "Not enough coins"},
          Case{"over_ladder", false, false, "Not possible"}, Case{"rate_limited", true, true, ""},
          Case{"not_logged_in", false, true, ""}}) {
        SCOPED_TRACE(c.reason);
        game.view("Error_Panel").setActive(false);
        game.view("Loding_Panel").setActive(false);
        record().CoinsCounter = 500;
        const auto before = socket().emits().size();
        if (c.awaited)
            link->OnQuetionBankRequest("s1", "text", 100, "guest");
        else
            link->OnUpdateUserCoinRequest(kAccount, 300, 0, 0, "guest", "QuizWin");
        game.advance(0.6);
        const std::string event = c.awaited ? "reqQuesionBank" : "reqCoinUpdate";
        const json sent = socket().lastPayload(event);
        answer("resRefused", {{"status", false},
                              {"event", event},
                              {"reason", c.reason},
                              {"msg", c.reason},
                              {"requestid", sent["requestid"]},
                              {"coinupdate", totals}});
        if (c.sentAgain) {
            if (std::string(c.reason) == "not_logged_in") {
                // The server lost this connection's login: the link logs in again first.
                ASSERT_EQ(emittedSince(before).back(), "reqGuestLogin");
                auto account = test::AccountsGame::account();
                account["userid"] = kAccount;
                answer("resGuestLogin", {{"flag", true}, {"data", account}});
            }
            game.advance(2.5);
            EXPECT_EQ(socket().lastPayload(event), sent);
            EXPECT_NE(stored().find(sent["requestid"].get<std::string>()), std::string::npos);
            EXPECT_FALSE(game.shown("Error_Panel"));
            answer(c.awaited ? "resQuesionBank" : "resCoinUpdate",
                   {{"requestid", sent["requestid"]}, {"coinupdate", totals}});
        } else {
            // Refused for good: the wait ends, the player reads why, the server's balance is
            // shown and the request is not kept.
            EXPECT_FALSE(game.shown("Loding_Panel"));
            EXPECT_TRUE(game.shown("Error_Panel"));
            EXPECT_EQ(game.text("Error_Title_txt"), c.title);
            EXPECT_EQ(record().CoinsCounter, 80);
            EXPECT_EQ(stored().find(sent["requestid"].get<std::string>()), std::string::npos);
            const auto count = socket().emitCount(event);
            drop();
            reconnect();
            auto account = test::AccountsGame::account();
            account["userid"] = kAccount;
            answer("resGuestLogin", {{"flag", true}, {"data", account}});
            game.advance(1);
            EXPECT_EQ(socket().emitCount(event), count);
        }
    }
}

}  // namespace
}  // namespace kw
