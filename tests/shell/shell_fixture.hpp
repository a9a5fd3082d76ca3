#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/engine/Behaviour.hpp"
#include "game/model/PlayerRecord.hpp"
#include "game/shell/UiManager.hpp"
#include "sim/SimGame.hpp"
#include "tests/shell/shell_fakes.hpp"

namespace kw::test {

// The reward-claim behaviour as the shell sees it: records what it was given, and what
// it held when its panel was shown.
class FakeReward : public Behaviour, public RewardPanel {
  public:
    using Behaviour::Behaviour;
    int prize = 0;
    std::string title, ctype;
    bool coins = false, dimond = false;
    std::string seenWhenShown;

    void SetPrize(int p) override { prize = p; }
    void SetTitle(const std::string& t) override { title = t; }
    void SetCoinsReward(bool on) override { coins = on; }
    void SetDimondReward(bool on) override { dimond = on; }
    void SetCtype(const std::string& c) override { ctype = c; }
    void onEnable() override {
        seenWhenShown = title + "|" + std::to_string(prize) + "|" + (coins ? "coins" : "") +
                        (dimond ? "dimond" : "") + "|" + ctype;
    }
};

// A screen carrying the shell with most of its views, on a game whose later
// subsystems are faked.
class ShellFixture : public ::testing::Test {
  protected:
    static constexpr const char* kShellScreen = R"({"name":"Shell",
      "behaviours":[{"type":"UiManager",
        "bind":{"Home_btn":"HomeBtn","Watch_btn":"Reward_Ads_btn","Error_Close_btn":"Hide:Error_Panel"},
        "toggles":{"ReferCode_Toggle":"ReferCodeStatus"}}],
      "views":[
        {"name":"Services","kind":"node","children":[
          {"name":"ServerController","kind":"node","behaviours":[{"type":"ServerController"}]},
          {"name":"AudioManager","kind":"node","behaviours":[{"type":"AudioManager"}]}]},
        {"name":"Dimond_txt","kind":"text","text":"-"},
        {"name":"Coins_txt","kind":"text","text":"-"},
        {"name":"Daily_Coins_txt","kind":"text","text":"-"},
        {"name":"VersionCode_txt","kind":"text"},
        {"name":"Home_btn","kind":"button"},
        {"name":"Watch_btn","kind":"button"},
        {"name":"ReferCode_Toggle","kind":"toggle"},
        {"name":"Over_panel","kind":"panel","active":false,"children":[
          {"name":"Replay_btn","kind":"button","children":[{"name":"Replay_btn_txt","kind":"text"}]}]},
        {"name":"Revive_panl","kind":"panel","active":false},
        {"name":"SelectGoal_Panel","kind":"panel","active":false},
        {"name":"Loding_Panel","kind":"panel","active":false},
        {"name":"QuitGame_Panel","kind":"panel","active":false},
        {"name":"NoInternetPanel","kind":"panel","active":false},
        {"name":"GetCoinsReward_Panel","kind":"panel","active":false,
         "behaviours":[{"type":"FakeReward"}]},
        {"name":"GetDimondReward_Panel","kind":"panel","active":false,
         "behaviours":[{"type":"FakeReward"}]},
        {"name":"Error_Panel","kind":"panel","active":false,"children":[
          {"name":"Error_Content","kind":"node","children":[
            {"name":"Error_Title_txt","kind":"text"},{"name":"Error_Message_txt","kind":"text"}]},
          {"name":"Error_Close_btn","kind":"button"}]}]})";

    ShellFixture() {
        auto& assets = game.platform().assets;
        assets.put("screens/Shell.json", kShellScreen);
        for (const char* name : {"MainManu", "GamePlay", "Multiplayer", "Level"})
            assets.put(std::string("screens/") + name + ".json",
                       std::string(R"({"name":")") + name +
                           R"(","behaviours":[{"type":"UiManager"}],"views":[]})");
    }
    ~ShellFixture() override { fakes.reset(); }

    // A fresh run showing the shell screen, started.
    void open() {
        fakes.reset();
        game.restart();
        fakes = std::make_unique<FakeTargets>(game.world());
        game.loadScreen("Shell");
        game.frame();
    }

    UiManager& ui() { return *UiManager::inst(game.world()); }
    SpaceScreenStatics& record() { return game.world().shared<SpaceScreenStatics>(); }
    FakeReward& reward(const std::string& panel) {
        for (const auto& b : game.world().screen()->behaviours())
            if (b->host() == &game.view(panel)) return dynamic_cast<FakeReward&>(*b);
        throw std::logic_error("no reward behaviour on " + panel);
    }

    sim::SimGame game;
    std::unique_ptr<FakeTargets> fakes;
};

}  // namespace kw::test
