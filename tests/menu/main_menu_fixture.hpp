#pragma once
#include <gtest/gtest.h>

#include <string>

#include "game/model/PlayerRecord.hpp"
#include "sim/SimGame.hpp"

namespace kw::test {

// The real main menu with the long-lived services it calls (server link, audio) loaded
// first from a services screen, as the start screen would have left them.
class MainMenuFixture : public ::testing::Test {
  protected:
    static constexpr const char* kServices = R"({"name":"MenuServices","views":[
        {"name":"ServerController","kind":"node","behaviours":[{"type":"ServerController"}]},
        {"name":"AudioManager","kind":"node","behaviours":[{"type":"AudioManager"}]}]})";

    MainMenuFixture() {
        auto& p = game.platform();
        p.assets.put("screens/MenuServices.json", kServices);
        // The category browser stands in as an empty screen.
        p.assets.put("screens/Off_Level.json", R"({"name":"Off_Level","views":[]})");
        game.loadScreen("MenuServices");
        game.frame();
        p.settings.presetString("UserName", "user-1");
        p.settings.presetString("ReferCode", "ASHA77");
        p.settings.presetString("UpdateLink", "https://store.example/kwelmora");
        record().ltype = "guest";
    }

    // Opens the main menu and runs its first frame (its start).
    void open() {
        game.loadScreen("MainManu");
        game.frame();
    }
    void online() { game.platform().settings.presetString("GameMode", "online"); }
    // Lets the requests made so far leave (each waits 0.5 s).
    void sendOut() { game.advance(0.6); }
    int sent(const std::string& event) { return game.platform().socket.emitCount(event); }
    std::string image(const std::string& view) { return game.view(view).image().source; }
    SpaceScreenStatics& record() { return game.world().shared<SpaceScreenStatics>(); }

    sim::SimGame game;
};

}  // namespace kw::test
