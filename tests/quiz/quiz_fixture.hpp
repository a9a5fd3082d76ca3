#pragma once
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "game/engine/World.hpp"
#include "game/model/PlayerRecord.hpp"
#include "game/model/StageData.hpp"
#include "game/quiz/LifeLine.hpp"
#include "game/quiz/ManageQue.hpp"
#include "game/quiz/QuestionManager.hpp"
#include "game/quiz/SelectYourGoal.hpp"
#include "game/shell/ShellTargets.hpp"
#include "sim/SimGame.hpp"

namespace kw::test {

// The stage menu as the question screen sees it (it lives on the stage screen).
struct FakeStages : StageMenu {
    int fee = 2500;
    int plays = 0;
    void Play_btn(bool) override { ++plays; }
    int SelectedEntryFee() const override { return fee; }
};

// A running game with the long-lived services (server link, audio, ads) and a stage
// selected, showing "GamePlay" with a question bank delivered.
class QuizFixture : public ::testing::Test {
  protected:
    static constexpr const char* kServices = R"({"name":"QuizServices","views":[
        {"name":"ServerController","kind":"node","behaviours":[{"type":"ServerController"}]},
        {"name":"AudioManager","kind":"node","behaviours":[{"type":"AudioManager"}]},
        {"name":"AdManager","kind":"node","behaviours":[{"type":"AdManager"}]},
        {"name":"AdmobManager","kind":"node","behaviours":[{"type":"AdmobManager","TestMode":true}]}]})";

    QuizFixture() {
        game.platform().assets.put("screens/QuizServices.json", kServices);
        game.loadScreen("QuizServices");
        game.frame();
        game.frame();
        auto& w = game.world();
        w.setInstance<StageMenu>(&stages);
        auto& stage = w.shared<LevelManuManagmentStatics>();
        LevelQuestionValue values;
        for (int i = 0; i < 14; ++i) {
            values.Q_value.push_back(100 * (i + 1));
            values.D_value.push_back(i == 4 || i == 9 || i == 13 ? 1 : 0);
            values.E_value.push_back(i + 1);
        }
        stage.LevelQValueList = {LevelQuestionValue{}, values};
        stage.StagePic = {"", "http://pics.example/stage1.png"};
        w.shared<ScrollSnapRectStatics>()._currentPage = 1;
        game.world().settings().setString("UserName", "user-1");
        w.shared<SpaceScreenStatics>().ltype = "guest";
    }

    // Question i of the standard bank: options "A i".."D i", the right one by `rightOf`.
    static nlohmann::json question(int i, const std::string& right = "B") {
        const std::string n = std::to_string(i);
        return {{"type", "text"},        {"que", "Question " + n}, {"options1", "A " + n},
                {"options2", "B " + n},  {"options3", "C " + n},   {"options4", "D " + n},
                {"ans", right + " " + n}};
    }
    static nlohmann::json bank(int count = 16) {
        nlohmann::json list = nlohmann::json::array();
        for (int i = 0; i < count; ++i) list.push_back(question(i));
        return {{"questionbank", list}};
    }

    // Opens "GamePlay", delivers `answer` as the question bank and closes the goal panel
    // with `goalStep` chosen (which shows the prize ladder).
    void open(const nlohmann::json& answer = bank(), int goalStep = 5, bool closeGoal = true) {
        game.loadScreen("GamePlay");
        game.frame();
        game.platform().socket.deliver("resQuesionBank", answer);
        game.frame();
        SelectYourGoal::Statics(game.world()).SecondGoal = goalStep;
        if (closeGoal) game.view("SelectGoal_Panel").setActive(false);
    }
    // Loads question QueNo as the ladder's continue control does, and lets the clock start.
    void loadQuestion() {
        game.view("dhanalay_Panel").setActive(true);
        game.frame();
        game.click("Continue_btn");
        game.frame();
    }
    // Answers the open question with option `letter` and waits for the check and the advance.
    // (A right answer shows the ladder after 3.5 s, a wrong one the revive offer after 4 s.)
    void answer(char letter) {
        game.click(std::string("Optn_") + letter);
        game.advance(4.1);
    }
    void answerRight() { answer('B'); }

    ManageQue& round() { return *ManageQue::Instance(game.world()); }
    ManageQueStatics& st() { return ManageQue::Statics(game.world()); }
    LifeLineStatics& lifelines() { return LifeLine::Statics(game.world()); }
    SpaceScreenStatics& record() { return game.world().shared<SpaceScreenStatics>(); }
    std::string image(const std::string& view) { return game.view(view).image().source; }
    // The wallet updates sent with this reason (a request leaves 0.5 s after it is made).
    int coinUpdates(const std::string& ctype) {
        game.advance(0.6);
        int n = 0;
        for (const auto& e : game.platform().socket.emitted("reqCoinUpdate"))
            if (e.payload.value("ctype", "") == ctype) ++n;
        return n;
    }

    sim::SimGame game;
    FakeStages stages;
};

}  // namespace kw::test
