// The prize ladder, the payout with its doubling, the revive offer and the way a lost climb
// reaches the shell's outcome.
#include <gtest/gtest.h>

#include "game/ads/AdmobManager.hpp"
#include "game/quiz/ReviveGame.hpp"
#include "game/quiz/WinCash.hpp"
#include "game/shell/HindiLabel.hpp"
#include "game/shell/UnicodeToKrutidev.hpp"
#include "tests/quiz/quiz_fixture.hpp"

namespace kw::test {
namespace {

class ResultsTest : public QuizFixture {
  protected:
    // Plays `passed` right answers, then opens the next question.
    void climbTo(int passed) {
        for (int q = 0; q < passed; ++q) {
            loadQuestion();
            answerRight();
        }
    }
    // The ladder after it marked itself.
    void showLadder() {
        game.view("dhanalay_Panel").setActive(false);
        game.view("dhanalay_Panel").setActive(true);
        game.advance(0.6);
    }
    View& row(int i) { return game.view("Packge_" + std::to_string(i)); }
};

TEST_F(ResultsTest, TheLadderMarksTheStepAndOffersTheQuitPastTheGoal) {
    open(bank(), 5);
    showLadder();
    EXPECT_EQ(row(0).playingClip(), "Packge_Active");
    for (int i = 1; i < 14; ++i) EXPECT_EQ(row(i).playingClip(), "") << i;
    EXPECT_FALSE(row(0).find("Cleared")->activeSelf());
    EXPECT_FALSE(game.shown("Quit_Btn"));
    EXPECT_TRUE(row(1).find("Goal")->activeSelf());
    EXPECT_TRUE(row(4).find("Goal")->activeSelf());
    EXPECT_FALSE(row(2).find("Goal")->activeSelf());
    EXPECT_EQ(row(9).find("Prize_txt")->text(), "1000");
    EXPECT_TRUE(row(9).find("Diamond")->activeSelf());
    EXPECT_FALSE(row(8).find("Diamond")->activeSelf());
    EXPECT_EQ(game.text("Header_txt"), "1400");

    struct Case {
        int step;
        bool quit;
        const char* label;
    };
    for (const Case c : {Case{5, false, ""}, Case{6, true, "Get 600"}}) {
        SCOPED_TRACE(c.step);
        st().QueNo = c.step;
        showLadder();
        EXPECT_EQ(game.shown("Quit_Btn"), c.quit);
        if (c.quit) {
            EXPECT_EQ(game.text("QuitBtnText"), c.label);
        }
        EXPECT_EQ(row(c.step).playingClip(), "Packge_Active");
        EXPECT_EQ(row(c.step - 1).playingClip(), "Cear_q");
        EXPECT_TRUE(row(c.step - 1).find("Cleared")->activeSelf());
        EXPECT_FALSE(row(c.step - 2).find("Pending")->activeSelf());
        EXPECT_FALSE(row(c.step - 2).find("Highlight")->activeSelf());
        EXPECT_TRUE(row(c.step + 1).find("Pending")->activeSelf());
    }
}

TEST_F(ResultsTest, TheQuitLabelOfTheLadderReadsInHindi) {
    game.platform().settings.setString("language", "hindi");
    open(bank(), 5);
    st().QueNo = 6;
    showLadder();
    ASSERT_TRUE(game.shown("Quit_Btn"));
    // The label is drawn in the legacy face (its hindiGlyph): the text arrives converted.
    EXPECT_EQ(game.view("QuitBtnText").font(), hindi::LegacyFace);
    EXPECT_EQ(game.text("QuitBtnText"), UnicodeToKrutidev::UnicodeToKrutiDev("600 लें"));
}

TEST_F(ResultsTest, PayoutSendsThePrizeAndTheDiamondsOfTheStepsUpToIt) {
    struct Case {
        int prizeNo;
        int coins, diamonds;
    };
    for (const Case c : {Case{13, 1400, 3}, Case{8, 900, 1}, Case{5, 600, 1}, Case{1, 200, 0}}) {
        SCOPED_TRACE(c.prizeNo);
        game.world().shared<LevelManuManagmentStatics>().CurrentExp = 42;
        open();
        WinCash::ShowPayout(game.world(), c.prizeNo);
        game.advance(1.5);
        ASSERT_EQ(coinUpdates("QuizWin"), 1);
        const auto& sent = game.platform().socket.lastPayload("reqCoinUpdate");
        EXPECT_EQ(sent["coin"], c.coins);
        EXPECT_EQ(sent["diamond"], c.diamonds);
        EXPECT_EQ(sent["exp"], 42);
        EXPECT_EQ(game.world().shared<LevelManuManagmentStatics>().CurrentExp, 0);
        EXPECT_EQ(game.text("Coin_txt"), std::to_string(c.coins));
        EXPECT_EQ(game.text("WinDimond_txt"), std::to_string(c.diamonds));
        EXPECT_EQ(game.text("PlayBtn_txt"), "2K");
        game.platform().socket.clearEmits();
        game.loadScreen("QuizServices");
    }
}

TEST_F(ResultsTest, QuittingPaysTheLastPassedStep) {
    open(bank(), 5);
    climbTo(6);
    showLadder();
    game.click("Quit_Btn");
    game.advance(1.5);
    EXPECT_TRUE(game.shown("Wincash_Panel"));
    EXPECT_FALSE(game.shown("Wineffect"));
    const auto& sent = game.platform().socket.lastPayload("reqCoinUpdate");
    EXPECT_EQ(sent["coin"], 600);
    EXPECT_EQ(sent["diamond"], 1);
    EXPECT_EQ(sent["ctype"], "QuizWin");
}

TEST_F(ResultsTest, TheWinShowsFirstThenTheDoublingOfferWhichPaysTheWinningsOnceMore) {
    open();
    WinCash::ShowPayout(game.world(), 8);
    game.frame();
    // The win alone first: the amounts count up under a burst of coins.
    EXPECT_TRUE(game.shown("Wincash_Panel"));
    EXPECT_FALSE(game.shown("x2Panel"));
    EXPECT_EQ(game.view("CoinBurst").playingClip(), "Burst");
    EXPECT_FALSE(game.shown("x2Paid_txt"));
    game.advance(1.2);
    EXPECT_EQ(game.text("Coin_txt"), "900");
    EXPECT_EQ(game.text("WinDimond_txt"), "1");
    EXPECT_FALSE(game.shown("x2Panel"));
    // Then the offer, whose close control says what it does and waits for its countdown.
    game.advance(WinCash::kOfferDelay - 1.2 + 0.02);
    EXPECT_TRUE(game.shown("x2Panel"));
    EXPECT_EQ(game.text("x2Close_btn_txt"), "No thanks");
    EXPECT_EQ(game.text("Timer_txt"), "5");
    EXPECT_FALSE(game.view("x2Close_btn").interactable());
    game.advance(1.05);
    EXPECT_EQ(game.text("Timer_txt"), "4");
    EXPECT_EQ(game.text("x2Coin"), "900");
    game.advance(4);
    EXPECT_FALSE(game.shown("Timer_txt"));
    EXPECT_TRUE(game.view("x2Close_btn").interactable());

    game.platform().ads.setOutcome(sim::SimAdOutcome::Watched);
    game.click("x2_btn");
    game.advance(0.5);
    ASSERT_EQ(coinUpdates("2x"), 1);
    const auto& sent = game.platform().socket.lastPayload("reqCoinUpdate");
    EXPECT_EQ(sent["coin"], 900);
    EXPECT_EQ(sent["diamond"], 1);
    EXPECT_EQ(sent["exp"], 0);
    EXPECT_FALSE(game.shown("x2Panel"));
    // The doubled amount is shown once it is paid.
    game.advance(1.1);
    EXPECT_TRUE(game.shown("x2Paid_txt"));
    EXPECT_EQ(game.text("Coin_txt"), "1800");
    EXPECT_EQ(game.text("WinDimond_txt"), "2");
    EXPECT_EQ(game.text("priceText"), "1K");
    WinCash::inst(game.world())->Get2xReward();  // a second ask pays nothing more
    game.advance(0.5);
    EXPECT_EQ(coinUpdates("2x"), 1);
}

TEST_F(ResultsTest, ANoThanksClosesTheOfferAndLeavesTheWinShown) {
    open();
    WinCash::ShowPayout(game.world(), 5);
    game.advance(WinCash::kOfferDelay + WinCash::kOfferSeconds + 0.1);
    game.click("x2Close_btn");
    game.frame();
    EXPECT_FALSE(game.shown("x2Panel"));
    EXPECT_TRUE(game.shown("Wincash_Panel"));
    EXPECT_EQ(game.text("Coin_txt"), "600");
    EXPECT_EQ(coinUpdates("2x"), 0);
}

TEST_F(ResultsTest, WithoutAVideoTheDoublingOfferStays) {
    game.platform().ads.setLoadFails(platform::AdKind::Rewarded, true);
    AdmobManager::inst(game.world())->RequestRewardBasedVideo();
    game.frame();
    open();
    WinCash::ShowPayout(game.world(), 3);
    game.advance(WinCash::kOfferDelay + 0.1);
    game.click("x2_btn");
    game.advance(0.5);
    EXPECT_TRUE(game.shown("x2Panel"));
    EXPECT_EQ(coinUpdates("2x"), 0);
}

// As for the revive: a video that cannot be shown or is closed early leaves the offer as it
// was, and a later watched video still pays it, once.
TEST_F(ResultsTest, TheDoublingOfferStaysWhenItsVideoFailsOrIsClosedEarly) {
    for (const auto outcome : {sim::SimAdOutcome::FailsToShow, sim::SimAdOutcome::ClosedEarly}) {
        SCOPED_TRACE(static_cast<int>(outcome));
        open();
        WinCash::ShowPayout(game.world(), 8);
        game.advance(WinCash::kOfferDelay + 0.1);
        game.platform().ads.setOutcome(outcome);
        game.click("x2_btn");
        game.advance(1);
        EXPECT_TRUE(game.shown("x2Panel"));
        EXPECT_TRUE(game.view("x2_btn").interactable());
        EXPECT_EQ(coinUpdates("2x"), 0);
        EXPECT_FALSE(WinCash::inst(game.world())->waitingForVideo());

        game.platform().ads.setOutcome(sim::SimAdOutcome::Watched);
        game.click("x2_btn");
        game.advance(1);
        EXPECT_EQ(coinUpdates("2x"), 1);
        EXPECT_FALSE(game.shown("x2Panel"));
        game.platform().socket.clearEmits();
        game.loadScreen("QuizServices");
    }
}

TEST_F(ResultsTest, TheReviveCountdownShowsNoThanksForItsSecondHalfAndEndsOnce) {
    struct Case {
        int reviveTime;
        double noThanksFrom;  // seconds left: ReviveTime / 2 in whole seconds
    };
    for (const Case c : {Case{10, 5}, Case{5, 2}}) {
        SCOPED_TRACE(c.reviveTime);
        open(bank(), 5);
        ReviveGame::inst(game.world())->ReviveTime = c.reviveTime;
        loadQuestion();
        answer('A');  // wrong: the revive offer after 2 seconds
        ASSERT_TRUE(game.shown("Revive_panl"));
        EXPECT_EQ(game.text("Replay_btn_txt"), "2K");
        const double left = ReviveGame::inst(game.world())->timer;
        game.advance(left - c.noThanksFrom - 0.1);
        EXPECT_FALSE(game.shown("NoThanks_btn"));
        game.advance(0.2);
        EXPECT_TRUE(game.shown("NoThanks_btn"));
        game.advance(c.noThanksFrom);
        EXPECT_FALSE(game.shown("Revive_panl"));
        EXPECT_TRUE(game.shown("Over_panel"));         // reached 0: nothing won
        EXPECT_FALSE(game.shown("SelectGoal_Panel"));  // no drop-down
        game.view("Over_panel").setActive(false);
        game.advance(2);
        EXPECT_FALSE(game.shown("Over_panel"));  // the outcome ran once
        game.loadScreen("QuizServices");
    }
}

TEST_F(ResultsTest, ARevivedQuestionReturnsWithAFullClockAndASecondLossGoesStraightToTheOutcome) {
    open(bank(), 5);
    climbTo(3);
    loadQuestion();
    answer('A');
    ASSERT_TRUE(game.shown("Revive_panl"));
    EXPECT_TRUE(st().RevivePopupShow);
    game.platform().ads.setOutcome(sim::SimAdOutcome::Watched);
    game.click("Revive_btn");
    game.advance(0.2);
    EXPECT_FALSE(game.shown("Revive_panl"));
    EXPECT_EQ(st().QueNo, 3);
    EXPECT_EQ(game.text("Quetion"), "Question 3");
    EXPECT_EQ(game.text("CounterText"), "30");
    answer('C');
    EXPECT_FALSE(game.shown("Revive_panl"));
    // reached 3, goal 5: the drop-down to step 1, which pays step 1.
    EXPECT_TRUE(game.shown("SelectGoal_Panel"));
    ASSERT_TRUE(game.runUntil([&] { return game.shown("Wincash_Panel"); }, 5));
    EXPECT_EQ(WinCash::inst(game.world())->PrizeNo, 1);
}

TEST_F(ResultsTest, TheReviveCountdownWaitsForItsVideoAndGoesOnWhenItClosesUnpaid) {
    open(bank(), 5);
    loadQuestion();
    answer('A');
    ASSERT_TRUE(game.shown("Revive_panl"));
    game.platform().ads.setOutcome(sim::SimAdOutcome::Manual);
    game.click("Revive_btn");
    game.advance(8);  // the video plays longer than the offer lasts
    EXPECT_TRUE(game.shown("Revive_panl"));
    EXPECT_FALSE(round().ClockRunning());
    game.platform().ads.notify(platform::AdKind::Rewarded, platform::AdEvent::Closed);
    game.advance(0.2);
    EXPECT_TRUE(game.shown("Revive_panl"));
    EXPECT_FALSE(round().ClockRunning());  // the question clock stays stopped
    game.advance(5);
    EXPECT_FALSE(game.shown("Revive_panl"));
    EXPECT_TRUE(game.shown("Over_panel"));
}

TEST_F(ResultsTest, ALostClimbReachesTheShellsOutcomeByStep) {
    struct Case {
        int passed, goal;
        int paid;  // the prize step paid after the drop-down, -1: the loss panel
        int coins, diamonds;
    };
    for (const Case& c : {Case{0, 5, -1, 0, 0}, Case{1, 5, -1, 0, 0}, Case{5, 5, -1, 0, 0},
                          Case{6, 5, 5, 600, 1}, Case{3, 5, 1, 200, 0}}) {
        SCOPED_TRACE(testing::Message() << c.passed << " passed, goal " << c.goal);
        open(bank(), c.goal);
        climbTo(c.passed);
        loadQuestion();
        answer('A');
        ReviveGame::inst(game.world())->NoThanks();
        game.frame();
        EXPECT_EQ(game.shown("Over_panel"), c.paid < 0);
        EXPECT_EQ(game.shown("SelectGoal_Panel"), c.paid >= 0);
        if (c.paid >= 0) {
            ASSERT_TRUE(game.runUntil([&] { return game.shown("Wincash_Panel"); }, 5));
            EXPECT_EQ(WinCash::inst(game.world())->PrizeNo, c.paid);
            game.advance(0.6);
            const auto& sent = game.platform().socket.lastPayload("reqCoinUpdate");
            EXPECT_EQ(sent["ctype"], "QuizWin");
            EXPECT_EQ(sent["coin"], c.coins);
            EXPECT_EQ(sent["diamond"], c.diamonds);
        } else {
            EXPECT_EQ(game.text("Replay_btn_txt"), "2K");
        }
        game.loadScreen("QuizServices");
    }
}

TEST_F(ResultsTest, SkippingAfterALossPassesTheQuestionWithoutExperience) {
    open(bank(), 5);
    loadQuestion();
    answer('A');
    game.advance(3);
    ReviveGame::inst(game.world())->NoThanks();
    game.frame();
    ASSERT_TRUE(game.shown("Over_panel"));
    const int exp = game.world().shared<LevelManuManagmentStatics>().CurrentExp;
    game.platform().ads.setOutcome(sim::SimAdOutcome::Watched);
    game.click("Skip_btn");
    game.advance(1.5);
    EXPECT_FALSE(game.shown("Over_panel"));
    EXPECT_EQ(st().QueNo, 1);
    EXPECT_TRUE(game.shown("dhanalay_Panel"));
    EXPECT_EQ(game.world().shared<LevelManuManagmentStatics>().CurrentExp, exp);
}

}  // namespace
}  // namespace kw::test
