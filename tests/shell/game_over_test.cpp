#include <gtest/gtest.h>

#include "game/audio/AudioManager.hpp"
#include "tests/shell/shell_fixture.hpp"

namespace kw::test {
namespace {

class CountUpTest : public ShellFixture {
  protected:
    // Runs a count-up on the Coins_txt view, returning the text after each frame of
    // 0.125 s (the first entry is the text before any frame).
    std::vector<std::string> countUp(int target, double duration, int frames) {
        open();
        // Not a wallet text: those are refreshed every frame.
        View& text = game.view("Replay_btn_txt");
        game.world().scheduler().start(&ui(),
                                       UiManager::EcreseAnim(game.world(), target, duration, text));
        std::vector<std::string> seen{text.text()};
        for (int i = 0; i < frames; ++i) {
            game.frame(0.125);
            seen.push_back(text.text());
        }
        return seen;
    }
};

TEST_F(CountUpTest, CountsFromZeroToTheTarget) {
    const auto seen = countUp(100, 1.0, 10);
    EXPECT_EQ(seen[0], "0");
    EXPECT_EQ(seen[2], "25");
    EXPECT_EQ(seen[4], "50");  // half the duration
    EXPECT_EQ(seen[7], "87");  // truncated toward zero
    EXPECT_EQ(seen[8], "100");
    EXPECT_EQ(seen[10], "100");
}

TEST_F(CountUpTest, ZeroTargetAndZeroDuration) {
    for (const auto& text : countUp(0, 1.0, 10)) EXPECT_EQ(text, "0");
    EXPECT_EQ(countUp(250, 0.0, 0)[0], "250");
    EXPECT_EQ(countUp(250, -1.0, 0)[0], "250");
}

class GameOverTest : public ShellFixture {
  protected:
    // Whether this run's audio service started the "Loss" clip.
    bool lossPlayed() {
        for (const auto& entry : AudioManager::Inst(game.world())->sounsManagers)
            if (entry.name == "Loss" && game.platform().audio.source(entry.AudioSource).plays > 0)
                return true;
        return false;
    }
};

TEST_F(GameOverTest, FirstLossOffersTheReviveAfterTwoSeconds) {
    open();
    ui().GameOver();
    game.advance(1.9);
    EXPECT_FALSE(game.shown("Revive_panl"));
    game.advance(0.2);
    EXPECT_TRUE(game.shown("Revive_panl"));
    EXPECT_TRUE(fakes->revivePopupShow);
    EXPECT_FALSE(lossPlayed());
    EXPECT_FALSE(game.shown("Over_panel"));
}

TEST_F(GameOverTest, SecondLossPlaysLossAndGoesStraightToTheOutcome) {
    open();
    fakes->revivePopupShow = true;
    fakes->queNo = 1;
    fakes->secondGoal = 5;
    fakes->entryFee = 2500;
    ui().GameOver();
    game.advance(2.1);
    EXPECT_FALSE(game.shown("Revive_panl"));
    EXPECT_TRUE(lossPlayed());
    EXPECT_TRUE(game.shown("Over_panel"));
    EXPECT_EQ(game.text("Replay_btn_txt"), "2K");
}

// reached = QueNo, less one after the change-question lifeline.
TEST_F(GameOverTest, OutcomeOfALostClimbByStepReachedAndGoal) {
    const struct {
        int queNo;
        bool changedQuestion;
        int goal;
        const char* dropDown;  // nullptr: the loss panel
    } cases[] = {
        {0, false, 5, nullptr},        {1, false, 5, nullptr},
        {5, false, 5, nullptr},        {6, true, 5, nullptr},  // reached equals the goal
        {6, false, 5, "DrapDown 6 5"}, {13, false, 10, "DrapDown 13 10"},
        {3, false, 5, "DrapDown 3 1"}, {2, false, 5, "DrapDown 2 1"},
        {3, true, 5, "DrapDown 2 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.queNo) + (c.changedQuestion ? " changed" : "") + " goal " +
                     std::to_string(c.goal));
        open();
        fakes->queNo = c.queNo;
        fakes->changedQuestion = c.changedQuestion;
        fakes->secondGoal = c.goal;
        fakes->entryFee = 500;
        ui().FinalGameOverManage();
        if (c.dropDown) {
            EXPECT_EQ(fakes->calls, std::vector<std::string>{c.dropDown});
            EXPECT_TRUE(game.shown("SelectGoal_Panel"));
            EXPECT_FALSE(game.shown("Over_panel"));
            EXPECT_FALSE(lossPlayed());
        } else {
            EXPECT_TRUE(fakes->calls.empty());
            EXPECT_TRUE(game.shown("Over_panel"));
            EXPECT_EQ(game.text("Replay_btn_txt"), "500");
            EXPECT_TRUE(lossPlayed());
        }
    }
}

TEST_F(GameOverTest, ReviveHidesTheOfferAndReloadsTheQuestion) {
    open();
    game.view("Revive_panl").setActive(true);
    ui().ReviveGame();
    EXPECT_FALSE(game.shown("Revive_panl"));
    EXPECT_EQ(fakes->calls, std::vector<std::string>{"LoadQue"});
}

}  // namespace
}  // namespace kw::test
