// The test fixture's frame loop and input: exact virtual time, clear failures for views
// that cannot take input, and the restart the game asks for.
#include <gtest/gtest.h>

#include <chrono>

#include "sim/SimFailure.hpp"
#include "sim/SimGame.hpp"

namespace kw::sim {
namespace {

const char* kDesign = R"({
  "name": "Probe",
  "views": [
    {"name": "Play_btn", "kind": "button"},
    {"name": "Locked_btn", "kind": "button", "interactable": false},
    {"name": "Panel", "kind": "panel", "active": false,
     "children": [{"name": "Inner_btn", "kind": "button"}]},
    {"name": "Name_input", "kind": "input"}
  ]
})";

class SimGameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        game.platform().assets.put("screens/Probe.json", kDesign);
        game.platform().assets.put("screens/Start.json", R"({"name": "Start", "views": []})");
        game.loadScreen("Probe");
    }
    SimGame game;
};

TEST_F(SimGameTest, InputReachesUsableViewsAndFailsClearlyOtherwise) {
    int clicks = 0;
    game.view("Play_btn").onClick.add([&] { ++clicks; });
    game.click("Play_btn");
    EXPECT_EQ(clicks, 1);
    game.typeText("Name_input", "Asha");
    EXPECT_EQ(game.text("Name_input"), "Asha");

    auto failure = [&](const char* name) {
        try {
            game.click(name);
        } catch (const SimFailure& e) {
            return std::string(e.what());
        }
        return std::string("no failure");
    };
    EXPECT_NE(failure("Nope_btn").find("no view \"Nope_btn\" on screen \"Probe\""),
              std::string::npos);
    EXPECT_NE(failure("Locked_btn").find("not interactable"), std::string::npos);
    EXPECT_NE(failure("Inner_btn").find("not shown"), std::string::npos);
    EXPECT_FALSE(game.shown("Inner_btn"));
}

TEST_F(SimGameTest, AdvanceRunsExactlyTheAskedTimeAndMovesTheWallClock) {
    const auto wall = game.platform().device.now();
    game.advance(2.5);
    EXPECT_NEAR(game.world().time(), 2.5, 1e-9);
    EXPECT_NEAR(game.now(), 2.5, 1e-9);
    EXPECT_EQ(
        std::chrono::duration_cast<std::chrono::milliseconds>(game.platform().device.now() - wall)
            .count(),
        2500);

    int frames = 0;
    EXPECT_TRUE(game.runUntil([&] { return ++frames > 3; }));
    EXPECT_FALSE(game.runUntil([] { return false; }, 1.0));
    EXPECT_NEAR(game.now(), 2.5 + 3 * SimGame::kFrame + 1.0, 1e-6);
}

TEST_F(SimGameTest, RestartAskedThroughTheBridgeOpensTheStartScreenOnTheNextFrame) {
    game.platform().settings.setString("language", "hindi");
    game.platform().bridge.restartApp();
    EXPECT_EQ(game.screenName(), "Probe");
    game.frame();
    EXPECT_EQ(game.screenName(), "Start");
    EXPECT_EQ(game.restarts(), 1);
    EXPECT_EQ(game.platform().settings.getString("language"), "hindi");
}

}  // namespace
}  // namespace kw::sim
