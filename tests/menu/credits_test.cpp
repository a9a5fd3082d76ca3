// The credits screen on the shipped credits: one entry per source with its licence, and each
// entry's notice with the full licence text it is shipped under.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "game/engine/View.hpp"
#include "game/engine/World.hpp"
#include "game/menu/Credits.hpp"
#include "sim/SimGame.hpp"

namespace kw {
namespace {

TEST(Credits, ListEverySourceAndShowItsLicenceText) {
    std::ifstream in(std::string(KW_ASSETS_DIR) + "/credits.json");
    const auto shipped = nlohmann::json::parse(in)["credits"];
    ASSERT_GE(shipped.size(), 10u);

    sim::SimGame game;
    game.loadScreen("Credits");
    game.frame();
    game.frame();
    const auto& list = game.view("Credits_List").children();
    ASSERT_EQ(list.size(), shipped.size());
    for (std::size_t i = 0; i < shipped.size(); ++i) {
        SCOPED_TRACE(shipped[i]["name"].get<std::string>());
        View& item = *list[i];
        EXPECT_EQ(
            item.find("Credit_Name_txt")->text(),
            shipped[i]["name"].get<std::string>() + " " + shipped[i]["version"].get<std::string>());
        EXPECT_EQ(item.find("Credit_License_txt")->text(), shipped[i]["license"]);
        EXPECT_EQ(item.find("Credit_Use_txt")->text(), shipped[i]["usedFor"]);
        item.click();
        game.frame();
        ASSERT_TRUE(game.shown("Notice_Panel"));
        const std::string& notice = game.text("Notice_txt");
        EXPECT_EQ(notice.find(shipped[i]["attribution"].get<std::string>()), 0u);
        EXPECT_NE(notice.find(shipped[i]["notice"].get<std::string>()), std::string::npos);
        game.click("Notice_Close_btn");
        game.frame();
        EXPECT_FALSE(game.shown("Notice_Panel"));
    }
    // The licences named: the data's ODbL, and the MIT texts of the packages.
    list[0]->click();
    game.frame();
    EXPECT_NE(game.text("Notice_txt").find("Open Database License"), std::string::npos);
}

TEST(Credits, TheSettingsOfTheMainMenuOpenThemAndBackLeads) {
    sim::SimGame game;
    game.loadScreen("Credits");
    game.frame();
    game.click("Credits_Back_btn");
    game.frame();
    EXPECT_EQ(game.screenName(), "MainManu");
    game.frame();
    game.click("Setting_btn");
    game.frame();
    game.click("Credits_btn");
    game.frame();
    EXPECT_EQ(game.screenName(), "Credits");
}

}  // namespace
}  // namespace kw
