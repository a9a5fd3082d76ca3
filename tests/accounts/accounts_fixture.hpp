#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/model/PlayerRecord.hpp"
#include "sim/SimGame.hpp"

namespace kw::test {

// A game on the simulated platform that starts on the real start screen and goes on to
// the real login screen, with a stand-in main menu. The keyword list is answered (no
// update offered) and the server link connects by itself.
class AccountsGame {
  public:
    static constexpr const char* kKeywordUrl = "http://127.0.0.1:7350/v1/keyword/list";
    static constexpr const char* kDevice = "sim-device-0001";

    AccountsGame() {
        auto& p = game.platform();
        p.assets.put("screens/MainManu.json", R"({"name":"MainManu",
            "behaviours":[{"type":"UiManager"}],
            "views":[{"name":"Loding_Panel","kind":"panel","active":false}]})");
        p.http.answer(kKeywordUrl, sim::SimHttpAnswer::ok(R"({"status":"true","msg":"List.","list":[
                          {"keyword":"GameVersion","value":"1.7"}]})"));
    }

    // Starts the app anew and runs it until the start-up has dispatched the stored login
    // and the requests it sent have left.
    void launch() {
        game.launch();
        game.advance(1.5);
    }

    // Opens the login screen as a fresh device does.
    void openLogin() {
        game.platform().settings.erase("LoginStatus");
        launch();
        ASSERT_EQ(game.screenName(), "Login");
    }

    void answer(const std::string& event, const nlohmann::json& payload) {
        game.platform().socket.deliver(event, payload);
        game.advance(0.1);
    }

    int sent(const std::string& event) { return game.platform().socket.emitCount(event); }
    const nlohmann::json& payload(const std::string& event) {
        return game.platform().socket.lastPayload(event);
    }
    std::string stored(const std::string& key) { return game.platform().settings.getString(key); }
    SpaceScreenStatics& record() { return game.world().shared<SpaceScreenStatics>(); }

    // An account object as the server sends it; fields can be replaced or erased.
    static nlohmann::json account() {
        return {
            {"userid", "srv-77"},
            {"name", "Asha"},
            {"refercode", "ASHA77"},
            {"coin", 1200},
            {"diamond", 35},
            {"level", 4},
            {"exp", 310},
            {"dailyround", 2},
            {"dailyrounddate", "3/4/2024 10:00:00 AM"},
            {"nextrounddate", "3/4/2024 12:30:15 PM"},
            {"isads", "true"},
            {"remove_ad", "true"},
            {"profilepic", "https://pics.example/asha.png"},
            {"ringpic", "https://pics.example/rings/ring-03.png"},
            {"ring", nlohmann::json::array({{{"pic", "https://pics.example/rings/ring-01.png"}},
                                            {{"pic", "https://pics.example/rings/ring-02.png"}},
                                            {{"pic", "https://pics.example/rings/ring-03.png"}}})},
            {"unlock", nlohmann::json::array({{{"catid", "c1"}, {"flag", true}, {"coin", 0}},
                                              {{"catid", "c2"}, {"flag", false}, {"coin", 50}}})}};
    }

    bool logHas(const std::string& fragment) { return game.logged(fragment); }
    // Whether any log line holds the text.
    bool inLog(const std::string& text) {
        for (const auto& line : game.world().log().lines())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    // The account events sent so far, in order.
    std::vector<std::string> accountEvents() {
        static const std::vector<std::string> account = {
            "reqRegister",      "reqLogin",      "reqGuestRegister",  "reqGuestLogin",
            "reqTransferGuest", "reqRingUpdate", "reqGuestRingUpdate"};
        std::vector<std::string> out;
        for (const auto& e : game.platform().socket.emits())
            if (std::find(account.begin(), account.end(), e.event) != account.end())
                out.push_back(e.event);
        return out;
    }

    sim::SimGame game;
};

class AccountsFixture : public ::testing::Test, public AccountsGame {};

}  // namespace kw::test
