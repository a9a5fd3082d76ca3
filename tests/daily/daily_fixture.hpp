#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/daily/TimerCounter.hpp"
#include "game/engine/World.hpp"
#include "game/model/PlayerRecord.hpp"
#include "game/model/ServerTime.hpp"
#include "sim/SimGame.hpp"

namespace kw::test {

// A running game with the long-lived services the daily screens call (server link, audio,
// ads, the daily clock), loaded first from a services screen as the start screen would
// have left them, and a guest account logged in.
class DailyFixture : public ::testing::Test {
  protected:
    static constexpr const char* kServices = R"({"name":"DailyServices","views":[
        {"name":"ServerController","kind":"node","behaviours":[{"type":"ServerController"}]},
        {"name":"AudioManager","kind":"node","behaviours":[{"type":"AudioManager"}]},
        {"name":"AdManager","kind":"node","behaviours":[{"type":"AdManager"}]},
        {"name":"AdmobManager","kind":"node","behaviours":[{"type":"AdmobManager","TestMode":true}]},
        {"name":"TimerCounter","kind":"node","behaviours":[{"type":"TimerCounter"}]}]})";

    DailyFixture() {
        auto& p = game.platform();
        p.assets.put("screens/DailyServices.json", kServices);
        p.settings.presetString("UserName", "user-1");
        p.settings.presetString("GameMode", "online");
        p.settings.presetString("Round_Que_Coins", "10");
        p.settings.presetString("RoundQuestionTimeLimit", "30");
        p.settings.presetString("Video_Reward_Coins", "200");
        p.settings.presetString("Video_Reward_SpinnerTimeDecres", "30");
        game.loadScreen("DailyServices");
        game.advance(0.1);  // the ad network loads its first ads
        record().ltype = "guest";
        record().CoinsCounter = 1000;
    }

    SpaceScreenStatics& record() { return game.world().shared<SpaceScreenStatics>(); }
    TimerCounterStatics& clock() { return TimerCounter::Clock(game.world()); }
    sim::SimSocketIoClient& socket() { return game.platform().socket; }
    // Lets the requests made so far leave (each waits 0.5 s).
    void sendOut() { game.advance(0.6); }
    int sent(const std::string& event) { return socket().emitCount(event); }
    // A server answer, handled on the next frame.
    void answer(const std::string& event, const nlohmann::json& payload) {
        socket().deliver(event, payload);
        game.frame();
    }
    // The wallet updates sent so far, as "<ctype> <coin>".
    std::vector<std::string> coinUpdates() {
        std::vector<std::string> out;
        for (const auto& e : socket().emitted("reqCoinUpdate"))
            out.push_back(e.payload.value("ctype", "") + " " +
                          std::to_string(e.payload.value("coin", -1)));
        return out;
    }

    // Question i of a daily bank: a text question whose right option is the (i % 4)-th.
    static nlohmann::json Question(int i) {
        nlohmann::json q = {{"type", "text"}, {"que", "Question " + std::to_string(i)}};
        for (int k = 1; k <= 4; ++k)
            q["options" + std::to_string(k)] =
                "Option " + std::to_string(k) + " of " + std::to_string(i);
        q["ans"] = "Option " + std::to_string(i % 4 + 1) + " of " + std::to_string(i);
        return q;
    }
    static nlohmann::json Bank(int n = 20) {
        nlohmann::json bank = nlohmann::json::array();
        for (int i = 0; i < n; ++i) bank.push_back(Question(i));
        return bank;
    }
    // The daily question answer of an open round.
    static nlohmann::json OpenRound(int played, nlohmann::json bank = Bank()) {
        return {{"status", true},
                {"isRound", true},
                {"dailyround", played},
                {"dailyquestionbank", std::move(bank)},
                {"dailyrounddate", "3/4/2024 10:00:00 AM"},
                {"nextrounddate", "3/5/2024 12:00:00 AM"}};
    }

    sim::SimGame game;
};

}  // namespace kw::test
