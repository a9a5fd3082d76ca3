#pragma once
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "game/engine/World.hpp"
#include "game/model/MainManuManagamentStatics.hpp"
#include "game/model/PlayerRecord.hpp"
#include "game/model/StageData.hpp"
#include "sim/SimGame.hpp"

namespace kw::test {

// A running game with the long-lived services (server link, audio, ads) for the category
// browser and the stage menu. "GamePlay" is a small stand-in here: its shell and the
// not-enough-coins panel are all the stage entry needs of it.
class LevelFixture : public ::testing::Test {
  public:
    // A stage record of the sub-category answer.
    static nlohmann::json stage(int i, int fee, int price);

  protected:
    static constexpr const char* kServices = R"({"name":"LevelServices","views":[
        {"name":"ServerController","kind":"node","behaviours":[{"type":"ServerController"}]},
        {"name":"AudioManager","kind":"node","behaviours":[{"type":"AudioManager"}]},
        {"name":"AdManager","kind":"node","behaviours":[{"type":"AdManager"}]},
        {"name":"AdmobManager","kind":"node","behaviours":[{"type":"AdmobManager","TestMode":true}]}]})";
    static constexpr const char* kGamePlay = R"({"name":"GamePlay",
        "behaviours":[{"type":"UiManager"}],
        "views":[{"name":"Ads_Coins_Panel","kind":"panel","active":false},
                 {"name":"Loding_Panel","kind":"panel","active":false}]})";

    LevelFixture() {
        game.platform().assets.put("screens/LevelServices.json", kServices);
        game.platform().assets.put("screens/GamePlay.json", kGamePlay);
        game.platform().settings.setString("UserName", "user-1");
        game.platform().settings.setString("GameMode", "online");
        game.loadScreen("LevelServices");
        game.frame();
        game.frame();
        record().ltype = "guest";
    }

    // Opens "Level" the way the main menu's play button does, with these main categories.
    void openLevel(int categories = 3) {
        nlohmann::json list = nlohmann::json::array();
        for (int i = 0; i < categories; ++i)
            list.push_back({{"name", "Cat " + std::to_string(i)},
                            {"_id", "m" + std::to_string(i)},
                            {"pic", ""}});
        game.platform().socket.deliver("resMainCategoryList", {{"maincat", list}});
        game.frame();
        game.frame();
        ASSERT_EQ(game.screenName(), "Level");
        game.advance(1.1);  // the list is built after one second
    }
    // Delivers the stages of a main category and lets the stage menu and its pager start.
    void openStages(const nlohmann::json& stages) {
        game.platform().socket.deliver("resSubCategoryList", {{"subcat", stages}});
        game.frame();
        game.frame();
        game.frame();
    }
    // Sends the requests made so far (they leave 0.5 s after they are made).
    void flush() { game.advance(0.6); }

    SpaceScreenStatics& record() { return game.world().shared<SpaceScreenStatics>(); }
    int& page() { return game.world().shared<ScrollSnapRectStatics>()._currentPage; }

    sim::SimGame game;
};

inline nlohmann::json LevelFixture::stage(int i, int fee, int price) {
    const std::string n = std::to_string(i);
    nlohmann::json coins = nlohmann::json::array(), diamonds = coins, exp = coins;
    for (int s = 0; s < 14; ++s) {
        coins.push_back(10 * (s + 1) + i);
        diamonds.push_back(s % 5 == 4 ? 1 : 0);
        exp.push_back(s);
    }
    return {{"name", "Stage " + n},    {"pic", "http://pics.example/s" + n + ".png"},
            {"coinswin", 1500 + i},    {"diamondswin", 3},
            {"entryfees", fee},        {"unlockprice", price},
            {"maincatid", "m1"},       {"coinlist", coins},
            {"diamondlist", diamonds}, {"explist", exp},
            {"subcatid", "s" + n},     {"qtype", "q" + n}};
}

}  // namespace kw::test
