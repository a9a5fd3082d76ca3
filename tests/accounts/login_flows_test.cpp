// The login flows: the start-up dispatch by the stored "LoginStatus", every transition
// of the login screen, the failure paths, the guest identity across restarts and the
// access token kept out of the log, the screen and the settings store.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "game/shell/UiManager.hpp"
#include "tests/accounts/accounts_fixture.hpp"

namespace kw::test {
namespace {

using nlohmann::json;

constexpr const char* kNameQuery = "/me?fields=name";
constexpr const char* kPictureQuery = "me/picture?type=square&height=128&width=128";
constexpr const char* kSocialToken = "EAAtokenSecret99";
constexpr const char* kSocialPicture =
    "https://graph.social.example/fb-5/picture?access_token=EAAtokenSecret99";

void scriptSocial(AccountsGame& g) {
    auto& social = g.game.platform().social;
    social.setLoginSucceeds({"fb-5", kSocialToken, {"public_profile", "email"}});
    social.answerGraph(kNameQuery, {"", R"({"name":"Asha Social","id":"fb-5"})"});
    social.answerGraph(kPictureQuery, {"", "PNG"});
}

UiManager& ui(AccountsGame& g) {
    return *UiManager::inst(g.game.world());
}

TEST(LoginDispatch, EachStoredLoginSendsItsRequestAtStart) {
    const struct Case {
        const char* name;
        std::optional<std::string> status;
        std::function<void(AccountsGame&)> setup;
        const char* screen;
        std::vector<std::string> events;
        json fields;  // expected fields of the last event
        const char* ltype;
    } cases[] = {
        {"fresh", std::nullopt, nullptr, "Login", {}, json::object(), ""},
        {"guest",
         "Guest",
         nullptr,
         "Start",
         {"reqGuestLogin"},
         {{"userid", AccountsGame::kDevice}},
         "guest"},
        {"game platform",
         "Google",
         nullptr,
         "Start",
         {"reqLogin"},
         {{"userid", "srv-old"}, {"token", ""}},
         "social"},
        {"social network, session kept",
         "Facebook",
         [](AccountsGame& g) {
             scriptSocial(g);
             g.game.platform().social.presetLoggedIn({"fb-5", kSocialToken, {}});
         },
         "Start",
         {"reqLogin"},
         {{"userid", "fb-5"}, {"token", kSocialToken}},
         "social"},
        // A stored social login whose session has gone signs in again on the login screen.
        {"social network, session gone",
         "Facebook",
         nullptr,
         "Login",
         {},
         json::object(),
         "social"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AccountsGame g;
        auto& settings = g.game.platform().settings;
        settings.setString("UserName", "srv-old");
        if (c.status) settings.setString("LoginStatus", *c.status);
        if (c.setup) c.setup(g);
        g.launch();
        EXPECT_EQ(g.game.screenName(), c.screen);
        EXPECT_EQ(g.accountEvents(), c.events);
        for (const auto& [key, value] : c.fields.items())
            EXPECT_EQ(g.payload(c.events.back())[key], value) << key;
        EXPECT_EQ(g.record().ltype, c.ltype);
        EXPECT_EQ(g.stored("LoginStatus"), c.status.value_or(""));
    }
}

TEST(LoginScreen, EveryTransitionStoresItsStateAndSendsItsRequests) {
    const struct Case {
        const char* name;
        const char* from;
        std::function<void(AccountsGame&)> act;
        const char* to;
        std::vector<std::string> events;
        json fields;  // expected fields of the first event
    } cases[] = {
        {"guest form",
         "Fresh",
         [](AccountsGame& g) {
             g.game.typeText("UserName_Inpufield", "Asha");
             g.game.click("Guest_Play_btn");
             // "Guest" is stored once the server has registered the guest.
             g.game.advance(0.6);
             g.answer("resGuestRegister", {{"flag", true}, {"data", AccountsGame::account()}});
         },
         "Guest",
         {"reqGuestRegister"},
         {{"userid", AccountsGame::kDevice},
          {"name", "Asha"},
          {"type", "guest"},
          {"refercode", ""}}},
        {"guest form with a referral code",
         "Fresh",
         [](AccountsGame& g) {
             g.game.typeText("ReferCode_InputField", "FRIEND1");
             g.game.click("ReferCode_Toggle");
             g.game.typeText("UserName_Inpufield", "Asha");
             g.game.click("Guest_Play_btn");
             g.game.advance(0.6);
             g.answer("resGuestRegister", {{"flag", true}, {"data", AccountsGame::account()}});
         },
         "Guest",
         {"reqGuestRegister"},
         {{"refercode", "FRIEND1"}}},
        {"referral code typed but not switched on",
         "Fresh",
         [](AccountsGame& g) {
             g.game.typeText("ReferCode_InputField", "FRIEND1");
             scriptSocial(g);
             g.game.click("Facebook_btn");
         },
         "Facebook",
         {"reqRegister"},
         {{"refercode", ""}}},
        {"social login",
         "Fresh",
         [](AccountsGame& g) {
             scriptSocial(g);
             g.game.typeText("ReferCode_InputField", "FRIEND1");
             g.game.click("ReferCode_Toggle");
             g.game.click("Facebook_btn");
         },
         "Facebook",
         {"reqRegister"},
         {{"userid", "fb-5"},
          {"name", "Asha Social"},
          {"profilepic", kSocialPicture},
          {"type", "facebook"},
          {"coin", 0},
          {"diamond", 0},
          {"refercode", "FRIEND1"},
          {"token", kSocialToken}}},
        {"game-platform sign-in",
         "Fresh",
         [](AccountsGame& g) { g.game.click("Google_btn"); },
         "Google",
         {"reqRegister"},
         {{"userid", "g0000000001"},
          {"name", "Sim Player"},
          {"profilepic", "https://avatars.sim.example/g0000000001.png"},
          {"type", "google"},
          {"token", ""}}},
        {"desktop sign-in through the development identity provider",
         "Fresh",
         [](AccountsGame& g) {
             g.game.platform().device.setPlatformKind(platform::PlatformKind::Desktop);
             g.game.click("Google_btn");
         },
         "Google",
         {"reqRegister"},
         {{"userid", "g0000000001"}, {"name", "Sim Player"}, {"type", "google"}}},
        {"development sign-in elsewhere off Android",
         "Fresh",
         [](AccountsGame& g) {
             g.game.platform().device.setPlatformKind(platform::PlatformKind::Editor);
             g.game.click("Google_btn");
         },
         "Google",
         {"reqRegister"},
         {{"userid", "Test_1"},
          {"name", "Test_1"},
          {"type", "google"},
          {"firetoken", "TEST"},
          {"coin", 15000},
          {"diamond", 500},
          {"refercode", ""}}},
        {"guest logs in with the social network",
         "Guest",
         [](AccountsGame& g) {
             scriptSocial(g);
             g.game.click("Facebook_btn");
         },
         "Facebook",
         {"reqTransferGuest"},
         {{"guestuserid", "srv-guest"},
          {"userid", "fb-5"},
          {"type", "facebook"},
          {"profilepic", kSocialPicture},
          {"ringpic", "https://pics.example/r1.png"},
          {"token", kSocialToken}}},
        {"guest transfers to the social network, session kept",
         "Guest",
         [](AccountsGame& g) {
             scriptSocial(g);
             g.game.platform().social.presetLoggedIn({"fb-5", kSocialToken, {}});
             ui(g).TransferToFacebook();
         },
         "Facebook",
         {"reqTransferGuest", "reqLogin"},
         {{"guestuserid", "srv-guest"}, {"userid", "fb-5"}, {"token", kSocialToken}}},
        {"guest transfers to the social network, signing in first",
         "Guest",
         [](AccountsGame& g) {
             scriptSocial(g);
             ui(g).TransferToFacebook();
         },
         "Facebook",
         {"reqTransferGuest"},
         {{"guestuserid", "srv-guest"}, {"userid", "fb-5"}, {"token", kSocialToken}}},
        {"guest transfers to the game platform",
         "Guest",
         [](AccountsGame& g) { ui(g).TransferToGoogle(); },
         "Google",
         {"reqTransferGuest"},
         {{"guestuserid", "srv-guest"},
          {"userid", "g0000000001"},
          {"type", "google"},
          {"profilepic", "https://avatars.sim.example/g0000000001.png"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AccountsGame g;
        g.openLogin();
        auto& settings = g.game.platform().settings;
        settings.setString("UserName", "srv-guest");
        if (std::string(c.from) != "Fresh") settings.setString("LoginStatus", c.from);
        g.record().RingLoginUrl = "https://pics.example/r1.png";
        c.act(g);
        g.game.advance(2);
        EXPECT_EQ(g.stored("LoginStatus"), c.to);
        ASSERT_EQ(g.accountEvents(), c.events);
        const json first = g.game.platform().socket.emitted(c.events.front()).front().payload;
        for (const auto& [key, value] : c.fields.items()) EXPECT_EQ(first[key], value) << key;
    }
}

TEST(LoginScreen, ServicesThatRefuseShowWhatTheirFlowSays) {
    const struct Case {
        const char* name;
        const char* from;
        std::function<void(AccountsGame&)> act;
        const char* line;
        bool failedPanel;
        bool loading;
    } cases[] = {
        {"social login cancelled", "Fresh",
         [](AccountsGame& g) {
             g.game.platform().social.setLoginCancelled();
             g.game.click("Facebook_btn");
         },
         "User cancelled login", true, false},
        {"social SDK fails to start, login button", "Fresh",
         [](AccountsGame& g) {
             g.game.platform().social.setInitSucceeds(false);
             g.game.click("Facebook_btn");
         },
         "Failed to Initialize the Facebook SDK", true, false},
        {"game-platform sign-in refused", "Fresh",
         [](AccountsGame& g) {
             g.game.platform().gamePlatform.setAuthenticateResult(false);
             g.game.click("Google_btn");
         },
         "Login Fail", true, false},
        {"game-platform transfer refused", "Guest",
         [](AccountsGame& g) {
             g.game.platform().gamePlatform.setAuthenticateResult(false);
             ui(g).ShowLoading(true);
             ui(g).TransferToGoogle();
         },
         "Login Fail", false, false},
        {"empty guest name", "Fresh", [](AccountsGame& g) { g.game.click("Guest_Play_btn"); },
         nullptr, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AccountsGame g;
        g.openLogin();
        if (std::string(c.from) != "Fresh")
            g.game.platform().settings.setString("LoginStatus", c.from);
        c.act(g);
        g.game.advance(2);
        if (c.line) {
            EXPECT_TRUE(g.logHas(c.line));
        }
        EXPECT_EQ(g.game.shown("LoginFaile_Panel"), c.failedPanel);
        EXPECT_EQ(g.game.shown("Loding_Panel"), c.loading);
        EXPECT_EQ(g.game.shown("warraning"), c.line == nullptr);
        EXPECT_TRUE(g.accountEvents().empty());
        EXPECT_EQ(g.stored("LoginStatus"), c.from == std::string("Fresh") ? "" : c.from);
        EXPECT_EQ(g.game.screenName(), "Login");
    }
}

// What the server refuses: a stored login (at start or after a reconnect) opens the login
// screen and the device forgets it; a new registration leaves the device as it was and the
// player can try again; a refused move of a guest keeps the guest.
TEST(LoginServerRefusals, NoRefusalLeavesThePlayerUnderTheLoadingPanel) {
    const json refused = {{"status", false}, {"msg", "the sign-in could not be confirmed"}};
    const struct Case {
        const char* name;
        const char* stored;  // the stored login at start ("" opens the login screen)
        std::function<void(AccountsGame&)> act;
        const char* answer;
        const char* storedAfter;
        const char* screen;
        bool failedPanel;
    } cases[] = {
        {"stored guest login", "Guest", nullptr, "resGuestLogin", "Fresh", "Login", false},
        {"stored game-platform login", "Google", nullptr, "resLogin", "Fresh", "Login", false},
        {"guest registration", "",
         [](AccountsGame& g) {
             g.game.typeText("UserName_Inpufield", "Asha");
             g.game.click("Guest_Play_btn");
         },
         "resGuestRegister", "", "Login", true},
        {"social registration", "",
         [](AccountsGame& g) {
             scriptSocial(g);
             g.game.click("Facebook_btn");
         },
         "resRegister", "Fresh", "Login", true},
        {"move of the guest to the game platform", "Guest",
         [](AccountsGame& g) {
             g.answer("resGuestLogin", {{"flag", true}, {"data", AccountsGame::account()}});
             ui(g).TransferToGoogle();
         },
         "resTransferGuest", "Guest", "MainManu", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AccountsGame g;
        if (*c.stored)
            g.game.platform().settings.setString("LoginStatus", c.stored);
        else
            g.game.platform().settings.erase("LoginStatus");
        g.launch();
        if (c.act) c.act(g);
        g.game.advance(1);
        g.answer(c.answer, refused);
        g.game.frame();
        EXPECT_EQ(g.game.screenName(), c.screen);
        EXPECT_EQ(g.stored("LoginStatus"), c.storedAfter);
        EXPECT_FALSE(g.game.shown("Loding_Panel"));
        if (std::string(c.screen) == "Login") {
            EXPECT_EQ(g.game.shown("LoginFaile_Panel"), c.failedPanel);
        }
        EXPECT_TRUE(g.logHas("refused"));
    }
}

TEST_F(AccountsFixture, AGuestNameTakesNoMoreThanTheServerAcceptsAndARefusalDoesNotLockTheDevice) {
    openLogin();
    // 40 Devanagari letters are 120 bytes: the field keeps the 33 whole ones that fit in 100.
    std::string name;
    for (int i = 0; i < 40; ++i) name += "\u0905";
    game.typeText("UserName_Inpufield", name);
    EXPECT_EQ(game.text("UserName_Inpufield"), name.substr(0, 99));
    game.click("Guest_Play_btn");
    game.advance(0.6);
    EXPECT_EQ(payload("reqGuestRegister")["name"], name.substr(0, 99));
    EXPECT_EQ(stored("LoginStatus"), "");  // nothing stored before the server's answer

    // Refused anyway: the form is there again and the next try registers.
    answer("resGuestRegister", {{"status", false}, {"msg", "invalid"}});
    EXPECT_TRUE(game.shown("LoginFaile_Panel"));
    game.click("LoginFaile_Close_btn");
    game.typeText("UserName_Inpufield", "Asha");
    game.click("Guest_Play_btn");
    game.advance(0.6);
    answer("resGuestRegister", {{"flag", true}, {"data", account()}});
    EXPECT_EQ(stored("LoginStatus"), "Guest");
    EXPECT_EQ(sent("reqGuestRegister"), 2);
}

TEST_F(AccountsFixture, TheLoginFailedPanelLeadsBackToTheLoginForm) {
    openLogin();
    game.platform().social.setLoginCancelled();
    game.click("Facebook_btn");
    game.advance(1);
    ASSERT_TRUE(game.shown("LoginFaile_Panel"));
    game.click("LoginFaile_Close_btn");
    EXPECT_FALSE(game.shown("LoginFaile_Panel"));
    scriptSocial(*this);
    game.click("Facebook_btn");
    game.advance(2);
    EXPECT_EQ(accountEvents(), std::vector<std::string>{"reqRegister"});
}

TEST(LoginDispatch, StartUpFailuresOfTheStoredLogin) {
    {
        SCOPED_TRACE("social SDK fails to start: the loading panel stays on the start screen");
        AccountsGame g;
        g.game.platform().settings.setString("LoginStatus", "Facebook");
        g.game.platform().social.setInitSucceeds(false);
        g.launch();
        EXPECT_TRUE(g.logHas("Failed to Initialize the Facebook SDK"));
        EXPECT_EQ(g.game.screenName(), "Start");
        EXPECT_TRUE(g.game.shown("Loding_Panel"));
        EXPECT_TRUE(g.accountEvents().empty());
    }
    {
        SCOPED_TRACE("silent game-platform login refused: the login screen opens");
        AccountsGame g;
        g.game.platform().settings.setString("LoginStatus", "Google");
        g.game.platform().gamePlatform.setAuthenticateResult(false);
        g.launch();
        EXPECT_TRUE(g.logHas("Login Fail"));
        EXPECT_EQ(g.game.screenName(), "Login");
        EXPECT_TRUE(g.accountEvents().empty());
    }
}

TEST_F(AccountsFixture, AGuestLogsInAfterARestartUnderTheIdItRegisteredWith) {
    openLogin();
    game.typeText("UserName_Inpufield", "Asha");
    game.click("Guest_Play_btn");
    game.advance(1);
    ASSERT_EQ(sent("reqGuestRegister"), 1);
    const json registered = payload("reqGuestRegister");
    EXPECT_EQ(registered["userid"], kDevice);

    answer("resGuestRegister", {{"flag", false}, {"data", account()}});
    EXPECT_EQ(stored("UserName"), "srv-77");
    ASSERT_TRUE(game.shown("RingPanel"));
    game.frame();
    game.click("RingItem_btn");
    game.click("RingSelect_btn");
    game.advance(1);
    EXPECT_EQ(game.screenName(), "MainManu");
    EXPECT_EQ(payload("reqGuestRingUpdate")["userid"], "srv-77");

    launch();  // the app starts again: a silent guest login
    ASSERT_EQ(sent("reqGuestLogin"), 1);
    EXPECT_EQ(payload("reqGuestLogin")["userid"], registered["userid"]);
    answer("resGuestLogin", {{"flag", true}, {"data", account()}});
    EXPECT_EQ(game.screenName(), "MainManu");
    EXPECT_EQ(stored("UserName"), "srv-77");
}

TEST_F(AccountsFixture, TheAccessTokenReachesOnlyTheServer) {
    game.platform().push.deliverToken("push-token-0123456789");
    openLogin();
    scriptSocial(*this);
    game.click("Facebook_btn");
    game.advance(2);
    ASSERT_EQ(sent("reqRegister"), 1);
    EXPECT_EQ(payload("reqRegister")["token"], kSocialToken);
    EXPECT_EQ(payload("reqRegister")["profilepic"], kSocialPicture);
    EXPECT_EQ(payload("reqRegister")["firetoken"], "push-token-0123456789");

    json data = account();
    data["profilepic"] = kSocialPicture;
    game.platform().http.answer(kSocialPicture, sim::SimHttpAnswer::image());
    answer("resRegister", {{"status", true}, {"flag", true}, {"data", data}});
    game.advance(1);
    ASSERT_TRUE(game.shown("RingPanel"));

    for (const char* secret : {kSocialToken, "push-token-0123456789"}) {
        SCOPED_TRACE(secret);
        EXPECT_FALSE(inLog(secret));
        for (const auto& [key, value] : game.platform().settings.texts())
            EXPECT_EQ(value.find(secret), std::string::npos) << key;
        std::function<void(const View&)> visit = [&](const View& v) {
            EXPECT_EQ(v.text().find(secret), std::string::npos) << v.name();
            for (const auto& child : v.children()) visit(*child);
        };
        visit(game.world().screen()->root());
    }
    EXPECT_TRUE(logHas("Received Registration Token: "));
}

}  // namespace
}  // namespace kw::test
