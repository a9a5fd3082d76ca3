// The goal panel: prize rows of the selected stage, the delayed hand hint, the choice of
// the goal step, the prize ladder after the panel closes, and the drop-down after a lost
// climb with its timing down to the payout of the goal step.
#include <gtest/gtest.h>

#include <string>

#include "game/engine/View.hpp"
#include "game/engine/World.hpp"
#include "game/model/StageData.hpp"
#include "game/quiz/SelectYourGoal.hpp"
#include "game/quiz/WinCash.hpp"
#include "game/shell/ShellTargets.hpp"
#include "sim/SimGame.hpp"

namespace kw {
namespace {

std::string GoalScreen(int rows) {
    std::string list;
    for (int i = 0; i < rows; ++i) {
        const std::string n = std::to_string(i);
        if (i) list += ",";
        list += R"({"name":"Goal_Packge_)" + n + R"(","kind":"button","children":[
            {"name":"Reached","kind":"image","active":false},
            {"name":"Position","kind":"image","active":false},
            {"name":"Chosen","kind":"image","active":false},
            {"name":"Prize_txt","kind":"text"},
            {"name":"Diamond","kind":"image","active":false}]})";
    }
    return R"({"name":"GoalTest","behaviours":[{"type":"UiManager"}],"views":[
      {"name":"SelectGoal_Panel","kind":"panel","behaviours":[{"type":"SelectYourGoal"}],
       "children":[)" +
           list + R"(,
        {"name":"TapToContinue","kind":"button"},
        {"name":"Hand","kind":"image","active":false,
         "clips":[{"name":"Hand_SelectGoal","duration":1,"events":[]}]}]},
      {"name":"dhanalay_Panel","kind":"panel","active":false},
      {"name":"Wincash_Panel","kind":"panel","active":false}]})";
}

class GoalTest : public ::testing::Test {
  protected:
    void load(int rows = 14) {
        auto& stages = game.world().shared<LevelManuManagmentStatics>();
        LevelQuestionValue values;
        for (int i = 0; i < 14; ++i) {
            values.Q_value.push_back(100 * (i + 1));
            values.D_value.push_back(i == 4 || i == 9 || i == 13 ? 1 : 0);
            values.E_value.push_back(i);
        }
        stages.LevelQValueList = {LevelQuestionValue{}, values};
        game.world().shared<ScrollSnapRectStatics>()._currentPage = 1;
        game.platform().assets.put("screens/GoalTest.json", GoalScreen(rows));
        game.loadScreen("GoalTest");
        game.frame();
    }
    View& row(int i, const char* part) {
        return *game.view("Goal_Packge_" + std::to_string(i)).find(part);
    }
    bool on(int i, const char* part) { return row(i, part).activeInHierarchy(); }
    int goal() { return SelectYourGoal::Statics(game.world()).SecondGoal; }

    sim::SimGame game;
};

TEST_F(GoalTest, RowsShowTheStagePrizesAndTheHandComesAfterTwoSeconds) {
    load();
    EXPECT_EQ(row(0, "Prize_txt").text(), "100");
    EXPECT_EQ(row(13, "Prize_txt").text(), "1400");
    EXPECT_TRUE(on(4, "Diamond"));
    EXPECT_FALSE(on(5, "Diamond"));
    EXPECT_FALSE(game.shown("TapToContinue"));
    game.advance(1.9);
    EXPECT_FALSE(game.shown("Hand"));
    game.advance(0.2);
    EXPECT_TRUE(game.shown("Hand"));
    EXPECT_EQ(game.view("Hand").playingClip(), "Hand_SelectGoal");
}

TEST_F(GoalTest, OnlyStepTwoAndAboveBecomeTheGoal) {
    load();
    SelectYourGoal::Statics(game.world()).SecondGoal = 7;  // the last climb's goal
    for (int no : {0, 1}) {
        game.world().instance<SelectYourGoal>()->Select(no);
        EXPECT_EQ(goal(), 7);
        EXPECT_FALSE(game.shown("TapToContinue"));
    }
    game.advance(3);
    EXPECT_FALSE(game.shown("Hand"));  // a choice cancels the pending hint

    game.click("Goal_Packge_4");  // step number 5
    EXPECT_EQ(goal(), 5);
    EXPECT_TRUE(on(4, "Chosen"));
    EXPECT_TRUE(game.shown("TapToContinue"));
    EXPECT_TRUE(game.logged("Select 5 Packge"));
    game.click("Goal_Packge_2");
    EXPECT_EQ(goal(), 3);
    EXPECT_FALSE(on(4, "Chosen"));
    EXPECT_TRUE(on(2, "Chosen"));
    EXPECT_EQ(game.world().instance<GoalSelection>()->SecondGoal(), 3);

    // Closing the panel opens the prize ladder.
    game.click("TapToContinue");
    EXPECT_FALSE(game.shown("SelectGoal_Panel"));
    EXPECT_TRUE(game.shown("dhanalay_Panel"));
}

TEST_F(GoalTest, TheDropDownWalksDownToTheGoalAndThenPaysIt) {
    load();
    game.world().instance<GoalSelection>()->DrapDown(6, 3);
    for (int i = 0; i < 14; ++i)
        EXPECT_FALSE(game.view("Goal_Packge_" + std::to_string(i)).interactable());
    for (int i = 0; i <= 6; ++i) EXPECT_TRUE(on(i, "Reached")) << i;
    EXPECT_FALSE(on(7, "Reached"));
    EXPECT_TRUE(on(6, "Position"));

    game.advance(2.05);  // step 6 is taken at 2 s
    EXPECT_FALSE(on(6, "Reached"));
    EXPECT_TRUE(on(6, "Position"));
    game.advance(0.1);  // then step 5
    EXPECT_FALSE(on(6, "Position"));
    EXPECT_TRUE(on(5, "Position"));
    EXPECT_FALSE(on(5, "Reached"));
    EXPECT_TRUE(on(4, "Reached"));

    // Steps 4 and 3 follow, 0.1 s apart; the payout comes 1 s after the last.
    game.advance(1.15);  // 3.3 s
    EXPECT_TRUE(on(3, "Position"));
    EXPECT_FALSE(on(4, "Position"));
    EXPECT_TRUE(on(2, "Reached"));
    EXPECT_FALSE(game.shown("Wincash_Panel"));
    game.advance(0.3);  // 3.6 s: the waits each end on a frame
    EXPECT_TRUE(game.shown("Wincash_Panel"));
}

TEST_F(GoalTest, ADropFromTheTopRowStillEndsWithThePayout) {
    load();
    game.world().instance<GoalSelection>()->DrapDown(13, 13);
    game.advance(3.2);
    EXPECT_TRUE(on(13, "Position"));
    EXPECT_FALSE(on(13, "Reached"));
    EXPECT_TRUE(game.shown("Wincash_Panel"));
}

}  // namespace
}  // namespace kw
