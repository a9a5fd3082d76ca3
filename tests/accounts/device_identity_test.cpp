// The push token listener and the log viewer gate.
#include <gtest/gtest.h>

#include <optional>

#include "game/accounts/LogViewerGate.hpp"
#include "game/net/ServerController.hpp"
#include "tests/accounts/accounts_fixture.hpp"

namespace kw::test {
namespace {

TEST_F(AccountsFixture, ThePushTokenIsKeptAndNeverLogged) {
    launch();
    auto& push = game.platform().push;
    EXPECT_EQ(push.topics(), std::vector<std::string>{"/topics/kwelmora"});
    push.deliverToken("first-token-123456");
    game.frame();
    EXPECT_EQ(record().FirebaseToken, "first-token-123456");
    push.deliverToken("second-token-654321");
    game.frame();
    EXPECT_EQ(record().FirebaseToken, "second-token-654321");
    EXPECT_TRUE(logHas("Received Registration Token: "));

    game.platform().settings.setString("LoginStatus", "Guest");
    launch();  // a new run starts without a token until the service sends one
    EXPECT_EQ(payload("reqGuestLogin")["firetoken"], "");
    push.deliverToken("third-token-777777");
    game.frame();
    ServerController::inst(game.world())->OnGuestLogin();
    game.advance(1);
    EXPECT_EQ(payload("reqGuestLogin")["firetoken"], "third-token-777777");
    EXPECT_FALSE(inLog("third-token-777777"));

    ASSERT_TRUE(push.deliverMessage("news-sender", {}));
    game.frame();
    EXPECT_TRUE(logHas("Received a new message from: news-sender"));
}

TEST(LogViewerGate, OpensForTheDeveloperDeviceOrForEveryone) {
    const struct {
        const char* name;
        bool viewerFlag;
        std::optional<std::string> debugMac, allUsers;
        std::string address;
        bool allowed;
    } cases[] = {
        {"no keyword", false, std::nullopt, std::nullopt, "02:00:00:00:00:0A", false},
        {"the viewer's own flag", true, std::nullopt, std::nullopt, "02:00:00:00:00:0A", true},
        {"the developer device", false, "02:00:00:00:00:0A", "No", "02:00:00:00:00:0A", true},
        {"another device", false, "02:00:00:00:00:0B", "No", "02:00:00:00:00:0A", false},
        {"address in another case", false, "02:00:00:00:00:0a", "No", "02:00:00:00:00:0A", false},
        {"everyone", false, "02:00:00:00:00:0B", "Yes", "02:00:00:00:00:0A", true},
        {"everyone in lower case", false, std::nullopt, "yes", "02:00:00:00:00:0A", false},
        {"unreadable address", false, "No find MACAddress", std::nullopt, "", true},
        {"unreadable address, empty keyword", false, "", std::nullopt, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sim::SimGame game;
        auto& settings = game.platform().settings;
        if (c.debugMac) settings.setString("DebugMac", *c.debugMac);
        if (c.allUsers) settings.setString("AllUserCanDebug", *c.allUsers);
        game.platform().deviceAddress.setMacAddress(c.address);
        EXPECT_EQ(LogViewerGate::Allows(game.world(), c.viewerFlag), c.allowed);
    }
}

TEST_F(AccountsFixture, ANewKeywordListTakesEffectWithTheNextScreen) {
    game.platform().http.answer(kKeywordUrl, sim::SimHttpAnswer::ok(R"({"status":"true",
        "list":[{"keyword":"GameVersion","value":"1.7"},{"keyword":"AllUserCanDebug","value":"Yes"}]})"));
    openLogin();
    EXPECT_TRUE(game.platform().logViewer.enabled());
    game.platform().settings.setString("AllUserCanDebug", "No");
    game.loadScreen("MainManu");
    EXPECT_FALSE(game.platform().logViewer.enabled());
}

}  // namespace
}  // namespace kw::test
