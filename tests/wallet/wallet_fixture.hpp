#pragma once
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tests/menu/main_menu_fixture.hpp"

namespace kw::test {

// The real main menu, online, with the shop, the bell, the form and the leaderboard of its
// design, and the server link and audio service loaded before it.
class WalletFixture : public MainMenuFixture {
  protected:
    WalletFixture() { online(); }

    // A server answer, seen by the game on the next frame.
    void answer(const std::string& event, const nlohmann::json& payload) {
        game.platform().socket.deliver(event, payload);
        game.frame();
    }
    const nlohmann::json& payload(const std::string& event) {
        return game.platform().socket.lastPayload(event);
    }
    // A click of a view as the player makes it; false when the view took none (hidden or
    // not interactable).
    bool tap(const std::string& view) { return game.view(view).click(); }
};

}  // namespace kw::test
