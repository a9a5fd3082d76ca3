// One pop-up at a time: a pop-up asked for while another is open waits until it closes,
// in the order asked for, each once.
#include <gtest/gtest.h>

#include "game/shell/UiManager.hpp"
#include "sim/SimGame.hpp"

namespace kw::test {
namespace {

constexpr const char* kPopups = R"({"name":"Popups","behaviours":[{"type":"UiManager"}],
  "views":[{"name":"First","kind":"panel","active":false},
           {"name":"Second","kind":"panel","active":false},
           {"name":"Third","kind":"panel","active":false}]})";

TEST(PopupQueue, EachPopupWaitsForTheOnesBeforeItToClose) {
    sim::SimGame game;
    game.platform().assets.put("screens/Popups.json", kPopups);
    game.loadScreen("Popups");
    game.frame();
    auto& shell = *UiManager::inst(game.world());
    shell.ShowPopup(game.view("First"));
    shell.ShowPopup(game.view("Second"));
    shell.ShowPopup(game.view("Third"));
    shell.ShowPopup(game.view("Second"));  // already waiting: once
    shell.ShowPopup(game.view("First"));   // already open: nothing
    game.frame();
    EXPECT_TRUE(game.shown("First"));
    EXPECT_FALSE(game.shown("Second"));
    EXPECT_FALSE(game.shown("Third"));
    EXPECT_EQ(shell.OpenPopup(), &game.view("First"));

    for (const char* next : {"Second", "Third"}) {
        SCOPED_TRACE(next);
        shell.OpenPopup()->setActive(false);
        game.frame();
        EXPECT_TRUE(game.shown(next));
        EXPECT_EQ(shell.OpenPopup(), &game.view(next));
    }
    game.view("Third").setActive(false);
    game.frame();
    EXPECT_EQ(shell.OpenPopup(), nullptr);
    EXPECT_FALSE(game.shown("First") || game.shown("Second") || game.shown("Third"));
    // With none open, a pop-up shows at once.
    shell.ShowPopup(game.view("Second"));
    EXPECT_TRUE(game.shown("Second"));
}

}  // namespace
}  // namespace kw::test
