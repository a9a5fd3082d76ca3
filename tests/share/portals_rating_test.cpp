#include <gtest/gtest.h>

#include <string>

#include "tests/menu/main_menu_fixture.hpp"

namespace kw::test {
namespace {

using PortalsAndRating = MainMenuFixture;

// Each portal button counts the visit, then opens the keyword's address, or the build
// setting's fallback when the keyword is absent.
TEST_F(PortalsAndRating, PortalButtonsCountTheVisitAndOpenTheLink) {
    struct Case {
        const char* button;
        const char* keyword;
        const char* counter;
        const char* other;
        std::string fallback;
    };
    const Case cases[] = {
        {"GameZop_btn", "GameZopLink", "reqGameZop", "reqQureka",
         game.config().gameZopFallbackLink},
        {"Qureka_btn", "QurekaLink", "reqQureka", "reqGameZop", game.config().qurekaFallbackLink},
    };
    auto& p = game.platform();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        for (bool keywordStored : {true, false}) {
            const std::string link = std::string("https://portal.example/") + c.keyword;
            if (keywordStored)
                p.settings.presetString(c.keyword, link);
            else
                p.settings.erase(c.keyword);
            p.socket.clearEmits();
            open();
            const int opened = p.bridge.count("openPortal");
            game.click(c.button);
            ASSERT_EQ(p.bridge.count("openPortal"), opened + 1);
            EXPECT_EQ(p.bridge.last("openPortal").args.at(0), keywordStored ? link : c.fallback);
            sendOut();
            ASSERT_EQ(sent(c.counter), 1);
            EXPECT_EQ(p.socket.lastPayload(c.counter),
                      (nlohmann::json{{"userid", "user-1"}, {"ltype", "guest"}}));
            EXPECT_EQ(sent(c.other), 0);
            EXPECT_FALSE(game.shown("NoInternetPanel"));
        }
    }
}

TEST_F(PortalsAndRating, WithoutNetworkPortalsShowTheNoInternetPanelAndDoNothingElse) {
    auto& p = game.platform();
    open();
    p.device.setReachable(false);
    for (const char* button : {"GameZop_btn", "Qureka_btn"}) {
        SCOPED_TRACE(button);
        game.click(button);
        EXPECT_TRUE(game.shown("NoInternetPanel"));
        game.click("NoInternet_Close_btn");
    }
    sendOut();
    EXPECT_EQ(sent("reqGameZop") + sent("reqQureka"), 0);
    EXPECT_EQ(p.bridge.count("openPortal"), 0);
}

// The portal elements: a Qureka button with the full visit, and elements that open their
// portal as soon as their panel is shown, with no check and no counter.
TEST_F(PortalsAndRating, PortalElements) {
    auto& p = game.platform();
    p.assets.put("screens/Portals.json", R"({"name":"Portals",
        "behaviours":[{"type":"UiManager"}],
        "views":[
          {"name":"Qureka_btn","kind":"button","behaviours":[{"type":"Qureka"}]},
          {"name":"Portal_Panel","kind":"panel","active":false,"children":[
            {"name":"Gamezop_host","kind":"node","behaviours":[{"type":"OpenGamezop"}]},
            {"name":"Qureka_host","kind":"node","behaviours":[{"type":"OpenQureka"}]}]},
          {"name":"NoInternetPanel","kind":"panel","active":false}]})");
    p.settings.presetString("QurekaLink", "https://quiz.example/");
    game.loadScreen("Portals");
    game.frame();
    EXPECT_EQ(p.bridge.count("openPortal"), 0);

    p.device.setReachable(false);
    game.click("Qureka_btn");
    EXPECT_TRUE(game.shown("NoInternetPanel"));
    EXPECT_EQ(p.bridge.count("openPortal"), 0);

    p.device.setReachable(true);
    game.click("Qureka_btn");
    EXPECT_EQ(p.bridge.last("openPortal").args.at(0), "https://quiz.example/");

    p.device.setReachable(false);
    game.view("Portal_Panel").setActive(true);
    game.frame();
    ASSERT_EQ(p.bridge.count("openPortal"), 3);
    EXPECT_EQ(p.bridge.calls()[1].args.at(0), game.config().gameZopFallbackLink);
    EXPECT_EQ(p.bridge.calls()[2].args.at(0), "https://quiz.example/");
    sendOut();
    EXPECT_EQ(sent("reqQureka"), 1);
    EXPECT_EQ(sent("reqGameZop"), 0);
}

TEST_F(PortalsAndRating, RateButtonNeedsThreeStarsThenOpensTheStoreOnce) {
    auto& p = game.platform();
    p.settings.presetInt("HowMuchTimePlayGame_Couter", 7);
    open();
    ASSERT_TRUE(game.shown("RateUS_panel"));
    EXPECT_FALSE(game.view("Rateus_btn").interactable());
    for (auto [stars, usable] :
         {std::pair{2.9f, false}, {3.0f, true}, {1.0f, false}, {5.0f, true}}) {
        game.view("slider").setValue(stars);
        EXPECT_EQ(game.view("Rateus_btn").interactable(), usable) << stars;
    }
    game.click("Rateus_btn");
    EXPECT_EQ(p.device.openedUrls().back(), "https://store.example/kwelmora");
    EXPECT_EQ(p.settings.text("RateUs"), "Yes");
    EXPECT_FALSE(game.shown("RateUS_panel"));

    open();
    EXPECT_FALSE(game.shown("RateUS_panel"));
}

TEST_F(PortalsAndRating, BackKeyClosesTheRatingPanelWithoutRating) {
    auto& p = game.platform();
    p.settings.presetInt("HowMuchTimePlayGame_Couter", 5);
    open();
    ASSERT_TRUE(game.shown("RateUS_panel"));
    game.back();
    game.frame();
    EXPECT_FALSE(game.shown("RateUS_panel"));
    EXPECT_FALSE(p.settings.text("RateUs").has_value());
    open();
    EXPECT_TRUE(game.shown("RateUS_panel"));
}

}  // namespace
}  // namespace kw::test
