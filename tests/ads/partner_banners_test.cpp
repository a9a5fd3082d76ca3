// The partner banner list on the real main menu: each kind of banner does its own thing,
// a link is opened only when it is an http or https address, and the list shows each partner
// once however often it is opened.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/ads/NativeAds_manager.hpp"
#include "game/engine/View.hpp"
#include "tests/menu/main_menu_fixture.hpp"

namespace kw::test {
namespace {

using nlohmann::json;

json Banner(const std::string& name, const std::string& link, const std::string& sku) {
    return {{"name", name},
            {"link", link},
            {"pic", "https://cdn.example/" + sku + ".png"},
            {"sku_name", sku}};
}

class PartnerBanners : public MainMenuFixture {
  protected:
    PartnerBanners() {
        online();
        game.platform().settings.presetString("GameZopLink", "https://zone.example/play");
        game.platform().settings.presetString("QurekaLink", "https://quiz.example/play");
    }
    void list(const json& banners) {
        game.click("MoreGame_btn");
        sendOut();
        game.platform().socket.deliver("resMoreList", {{"banner", banners}});
        game.frame();
    }
    View& entries() { return game.view("Banner_content"); }
    void tapEntry(std::size_t i) { entries().children().at(i)->find("Banner_btn")->click(); }
};

TEST_F(PartnerBanners, EachKindOfBannerOpensItsOwnWay) {
    struct Case {
        json banner;
        std::vector<std::string> sent;  // besides the list request
        std::string portal, url;        // what was opened ("" for nothing)
    };
    const Case cases[] = {
        {Banner("GameZop", "https://ignored.example", "gz"),
         {"reqGameZop"},
         "https://zone.example/play",
         ""},
        {Banner("Qureka", "https://ignored.example", "qk"),
         {"reqQureka"},
         "https://quiz.example/play",
         ""},
        {Banner("Star Racer", "https://store.example/racer", "racer"),
         {"reqMoreAppCount"},
         "",
         "https://store.example/racer"},
        {Banner("Word Hunt", "HTTP://store.example/words", "words"),
         {"reqMoreAppCount"},
         "",
         "HTTP://store.example/words"},
        {Banner("Bad", "javascript:alert(1)", "bad"), {}, "", ""},
        {Banner("File", "file:///etc/passwd", "file"), {}, "", ""},
        {Banner("Intent", "market://details?id=x", "intent"), {}, "", ""},
        {Banner("Empty", "", "empty"), {}, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.banner.dump());
        auto& p = game.platform();
        open();
        list(json::array({c.banner}));
        ASSERT_EQ(entries().children().size(), 1u);
        p.socket.clearEmits();
        const auto portals = p.bridge.count("openPortal");
        const auto urls = p.device.openedUrls().size();
        tapEntry(0);
        sendOut();
        for (const auto* event : {"reqGameZop", "reqQureka", "reqMoreAppCount"}) {
            const bool expected = std::find(c.sent.begin(), c.sent.end(), event) != c.sent.end();
            EXPECT_EQ(sent(event), expected ? 1 : 0) << event;
        }
        if (sent("reqMoreAppCount")) {
            EXPECT_EQ(p.socket.lastPayload("reqMoreAppCount"),
                      (json{{"sku_name", c.banner["sku_name"]}}));
        }
        EXPECT_EQ(p.bridge.count("openPortal") - portals, c.portal.empty() ? 0 : 1);
        if (!c.portal.empty()) {
            EXPECT_EQ(p.bridge.last("openPortal").args[0], c.portal);
        }
        EXPECT_EQ(p.device.openedUrls().size() - urls, c.url.empty() ? 0u : 1u);
        if (!c.url.empty()) {
            EXPECT_EQ(p.device.openedUrls().back(), c.url);
        }
    }
    EXPECT_TRUE(game.logged("the banner's link is not an http or https address"));
}

TEST_F(PartnerBanners, TheListShowsItsEntriesOnceWithTheirPictures) {
    auto& http = game.platform().http;
    http.answer("https://cdn.example/racer.png", sim::SimHttpAnswer::image(300, 120));
    open();
    // An empty list shows the panel without entries.
    list(json::array());
    EXPECT_TRUE(game.shown("NativeAds_Panel"));
    EXPECT_TRUE(entries().children().empty());
    game.click("NativeAds_Close_btn");

    const json banners =
        json::array({Banner("GameZop", "", "gz"),
                     Banner("Star Racer", "https://store.example/racer", "racer")});
    list(banners);
    game.click("NativeAds_Close_btn");
    list(banners);
    game.frame();
    ASSERT_EQ(entries().children().size(), 2u);
    View& racer = *entries().children()[1];
    EXPECT_EQ(racer.find("Banner_Name_txt")->text(), "Star Racer");
    EXPECT_EQ(racer.find("BannerImg")->image(),
              sim::SimHttpClient::imageFor("https://cdn.example/racer.png", 300, 120));
}

TEST(PartnerBannerLinks, OnlyWebAddressesWithAHostAreOpened) {
    struct Case {
        const char* url;
        bool web;
    };
    const Case cases[] = {
        {"https://store.example/app", true},
        {"http://a.example", true},
        {"HTTPS://A.EXAMPLE/x", true},
        {"https://", false},
        {"https:///path", false},
        {"ftp://a.example", false},
        {"javascript:alert(1)", false},
        {"//a.example", false},
        {"https://a.example/x y", false},
        {"https://a.example/\nx", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(NativeAds_manager::IsWebAddress(c.url), c.web) << c.url;
}

}  // namespace
}  // namespace kw::test
