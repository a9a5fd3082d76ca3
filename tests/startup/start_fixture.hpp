#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/model/PlayerRecord.hpp"
#include "game/startup/SpaceScreen.hpp"
#include "sim/SimGame.hpp"
#include "tests/shell/shell_fakes.hpp"

namespace kw::test {

// A game about to open its start screen, with the services of later subsystems faked
// and small stand-ins for the screens the start-up moves on to.
class StartFixture : public ::testing::Test {
  protected:
    static constexpr const char* kKeywordUrl = "http://127.0.0.1:7350/v1/keyword/list";
    static constexpr const char* kMaintenance =
        "The game is in maintenance mode for some time, Please open after sometime, Till that "
        "keep supporting us. Thank You !";

    StartFixture() {
        auto& assets = game.platform().assets;
        for (const char* name : {"Login", "MainManu"})
            assets.put(std::string("screens/") + name + ".json",
                       std::string(R"({"name":")") + name +
                           R"(","behaviours":[{"type":"UiManager"}],"views":[
                             {"name":"Loding_Panel","kind":"panel","active":false}]})");
    }

    // Opens the start screen on a fresh run and lets the keyword answer arrive.
    void launch() {
        fakes.reset();
        game.restart();
        fakes = std::make_unique<FakeTargets>(game.world());
        game.loadScreen("Start");
        game.advance(0.1);
    }

    // A keyword list document of the given pairs.
    static std::string keywordList(
        std::initializer_list<std::pair<const char*, const char*>> pairs) {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& [k, v] : pairs) list.push_back({{"keyword", k}, {"value", v}});
        return nlohmann::json{{"status", "true"}, {"msg", "List."}, {"list", list}}.dump();
    }

    void answerKeywords(const std::string& body) {
        game.platform().http.answer(kKeywordUrl, sim::SimHttpAnswer::ok(body));
    }

    std::string stored(const std::string& key) { return game.platform().settings.getString(key); }
    SpaceScreenStatics& record() { return game.world().shared<SpaceScreenStatics>(); }
    bool maintenanceShown() {
        return game.screenName() == "Start" && game.shown("Error_Panel") &&
               game.text("Error_Title_txt") == "Maintenance Break" &&
               game.text("Error_Message_txt") == kMaintenance;
    }

    ~StartFixture() override { fakes.reset(); }

    sim::SimGame game;
    std::unique_ptr<FakeTargets> fakes;
};

}  // namespace kw::test
