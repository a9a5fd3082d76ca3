// The question round: clock, extra time, answer check, reveal, advance and the top prize.
#include <gtest/gtest.h>

#include "game/quiz/WinCash.hpp"
#include "tests/quiz/quiz_fixture.hpp"

namespace kw::test {
namespace {

constexpr const char* kNor = "asset:pictures/quiz/option_normal.png";
constexpr const char* kRight = "asset:pictures/quiz/option_right.png";
constexpr const char* kWrong = "asset:pictures/quiz/option_wrong.png";

class RoundTest : public QuizFixture {};

TEST_F(RoundTest, ClockCountsFromTheLimitWarnsInTheLastSecondsAndOffersExtraTime) {
    struct Case {
        const char* keyword;  // nullptr: absent
        int limit;
    };
    for (const Case c : {Case{nullptr, 30}, Case{"12", 12}, Case{"soon", 30}}) {
        SCOPED_TRACE(c.keyword ? c.keyword : "absent");
        if (c.keyword) game.world().settings().setString("RoundQuestionTimeLimit", c.keyword);
        open();
        loadQuestion();
        EXPECT_EQ(game.text("CounterText"), std::to_string(c.limit));
        EXPECT_FALSE(game.shown("Warning_Panel"));
        game.advance(c.limit - 3 + 0.1);  // off the second's edge
        EXPECT_EQ(game.text("CounterText"), "3");
        EXPECT_TRUE(game.shown("Warning_Panel"));
        EXPECT_FALSE(game.shown("AddTimePanel"));
        game.advance(3);
        EXPECT_EQ(game.text("CounterText"), "0");
        EXPECT_TRUE(game.shown("AddTimePanel"));
        game.advance(5);  // the clock stays at 0
        EXPECT_EQ(game.text("CounterText"), "0");
        EXPECT_FLOAT_EQ(game.view("Counter_slider").value(), 0);
        game.world().settings().setString("RoundQuestionTimeLimit", "");
        game.loadScreen("QuizServices");
    }
}

TEST_F(RoundTest, ExtraTimeGivesFourteenSecondsOnceThenTheClimbIsLost) {
    open();
    loadQuestion();
    game.advance(30.1);
    ASSERT_TRUE(game.shown("AddTimePanel"));
    game.platform().ads.setOutcome(sim::SimAdOutcome::Watched);
    game.click("AddTime_Watch_btn");
    game.advance(0.2);
    EXPECT_FALSE(game.shown("AddTimePanel"));
    EXPECT_TRUE(st().IsGetTime);
    EXPECT_EQ(game.text("CounterText"), "14");
    game.advance(14);
    EXPECT_EQ(game.text("CounterText"), "0");
    EXPECT_FALSE(game.shown("AddTimePanel"));  // no second offer: the game-over sequence
    EXPECT_TRUE(st().isOptionSelect);
    game.advance(2.1);
    EXPECT_TRUE(game.shown("Revive_panl"));
}

TEST_F(RoundTest, TheExtraTimeStaysTakenOverARevivedQuestionButNotIntoTheNextClimb) {
    open();
    loadQuestion();
    game.advance(30.1);
    game.platform().ads.setOutcome(sim::SimAdOutcome::Watched);
    game.click("AddTime_Watch_btn");
    game.advance(14.1);  // the extra time runs out too: lost
    game.advance(2.1);
    ASSERT_TRUE(game.shown("Revive_panl"));
    game.click("Revive_btn");
    game.advance(0.2);
    EXPECT_EQ(game.text("CounterText"), "30");
    game.advance(30);
    EXPECT_FALSE(game.shown("AddTimePanel"));  // taken before on this question
    game.advance(2.1);
    EXPECT_TRUE(game.shown("Over_panel"));  // the second loss: no revive

    open();  // the next climb
    loadQuestion();
    game.advance(30.1);
    EXPECT_TRUE(game.shown("AddTimePanel"));
}

TEST_F(RoundTest, AStartWhileTheClockRunsKeepsOneClock) {
    open();
    loadQuestion();
    game.advance(2.5);
    ASSERT_EQ(game.text("CounterText"), "28");
    round().Start_Counter();
    game.frame();
    round().Start_Counter();
    game.advance(2);
    EXPECT_EQ(game.text("CounterText"), "26");
}

TEST_F(RoundTest, AVideoClosedUnpaidLeavesTheExtraTimeOfferAndTheClockStopped) {
    open();
    loadQuestion();
    game.advance(30.1);
    game.platform().ads.setOutcome(sim::SimAdOutcome::ClosedEarly);
    game.click("AddTime_Watch_btn");
    game.advance(5);
    EXPECT_TRUE(game.shown("AddTimePanel"));
    EXPECT_EQ(game.text("CounterText"), "0");
    EXPECT_FALSE(round().ClockRunning());
    game.click("AddTime_Close_btn");  // declined: the climb is lost
    EXPECT_FALSE(game.shown("AddTimePanel"));
    game.advance(2.1);
    EXPECT_TRUE(game.shown("Revive_panl"));
}

TEST_F(RoundTest, AnswerCheckComparesCleanedTextsInEnglishAndLoadedTextsInHindi) {
    const std::string fffd = "\xEF\xBF\xBD";
    struct Case {
        const char* name;
        const char* language;
        std::string option2, ans;
        char chosen;
        bool right;
    };
    const Case cases[] = {
        {"right", "english", "Delhi", "Delhi", 'B', true},
        {"wrong", "english", "Delhi", "Delhi", 'C', false},
        {"replacement char in the answer", "english", "Delhi", "Del" + fffd + "hi", 'B', true},
        {"replacement char on both sides", "english", fffd + "Delhi", "Delhi" + fffd, 'B', true},
        {"hindi right", "hindi", "\xE0\xA4\xA6", "\xE0\xA4\xA6" + fffd, 'B', true},
        {"hindi wrong", "hindi", "\xE0\xA4\xA6", "\xE0\xA4\xA6", 'A', false},
        {"case matters", "english", "Delhi", "delhi", 'B', false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        game.world().settings().setString("language", c.language);
        auto answer = bank();
        answer["questionbank"][0]["options2"] = c.option2;
        answer["questionbank"][0]["ans"] = c.ans;
        open(answer);
        loadQuestion();
        game.click(std::string("Optn_") + c.chosen);
        game.advance(2.1);
        EXPECT_EQ(image(std::string("Optn_") + c.chosen), c.right ? kRight : kWrong);
        game.advance(1.5);
        EXPECT_EQ(st().QueNo, c.right ? 1 : 0);
        EXPECT_EQ(game.shown("dhanalay_Panel"), c.right);
        game.advance(1);
        EXPECT_EQ(game.shown("Revive_panl"), !c.right);
        game.loadScreen("QuizServices");
    }
}

TEST_F(RoundTest, ASecondTapWhileTheCheckWaitsIsIgnored) {
    open();
    loadQuestion();
    game.click("Optn_B");
    game.advance(0.5);
    game.click("Optn_C");  // taken no further
    EXPECT_EQ(round().checkAn, 1);
    game.advance(3.1);
    EXPECT_EQ(image("Optn_C"), kNor);
    EXPECT_EQ(st().QueNo, 1);
}

TEST_F(RoundTest, TheRevealBlinksTheRightOptionAsReceived) {
    struct Case {
        const char* name;
        std::string ans;
        const char* revealed;  // nullptr: no option matches the raw answer
    };
    for (const Case& c :
         {Case{"plain", "D 0", "Optn_D"}, Case{"replacement char", "D 0\xEF\xBF\xBD", nullptr}}) {
        SCOPED_TRACE(c.name);
        auto answer = bank();
        answer["questionbank"][0]["ans"] = c.ans;
        open(answer);
        loadQuestion();
        game.click("Optn_A");
        game.advance(2.0);
        game.frame();
        game.frame();  // the reveal starts one frame after the check
        if (c.revealed) {
            EXPECT_EQ(image(c.revealed), kRight);
            game.advance(0.25);
            EXPECT_EQ(image(c.revealed), kNor);
            game.advance(1.0);
            EXPECT_EQ(image(c.revealed), kRight);  // left marked right
        } else {
            game.advance(1.0);
            for (const char* other : {"Optn_B", "Optn_C", "Optn_D"}) EXPECT_EQ(image(other), kNor);
        }
        EXPECT_EQ(image("Optn_A"), kWrong);
        game.loadScreen("QuizServices");
    }
}

TEST_F(RoundTest, RightAnswersAddTheStepsExperienceAndOfferInterstitialsInEnglishOnly) {
    for (const char* language : {"english", "hindi"}) {
        SCOPED_TRACE(language);
        game.world().settings().setString("language", language);
        game.world().shared<LevelManuManagmentStatics>().CurrentExp = 0;
        open();
        const int shownBefore = game.platform().ads.count("show", platform::AdKind::Interstitial);
        for (int q = 0; q < 4; ++q) {
            loadQuestion();
            answerRight();
        }
        // Experience of steps 0..3 of the stage: 1 + 2 + 3 + 4.
        EXPECT_EQ(game.world().shared<LevelManuManagmentStatics>().CurrentExp, 10);
        const int shown =
            game.platform().ads.count("show", platform::AdKind::Interstitial) - shownBefore;
        EXPECT_EQ(shown, std::string(language) == "english" ? 1 : 0);  // after QueNo 3
        game.loadScreen("QuizServices");
    }
}

TEST_F(RoundTest, TheRightAnswerOnStepThirteenShowsThePayoutWithoutAnAdvance) {
    open();
    for (int q = 0; q < 13; ++q) {
        loadQuestion();
        answerRight();
    }
    ASSERT_EQ(st().QueNo, 13);
    loadQuestion();
    EXPECT_EQ(game.text("Q_Value"), "1400");
    game.click("Optn_B");
    game.advance(2.1);
    EXPECT_TRUE(game.shown("Wincash_Panel"));
    EXPECT_TRUE(game.shown("Wineffect"));
    EXPECT_EQ(WinCash::inst(game.world())->PrizeNo, 13);
    game.advance(2);
    EXPECT_EQ(st().QueNo, 13);
    EXPECT_FALSE(game.shown("dhanalay_Panel"));
}

TEST_F(RoundTest, APictureQuestionShowsItsPictureAndATextQuestionNone) {
    game.platform().http.answer("http://pics.example/q0.png", sim::SimHttpAnswer::image(8, 8));
    auto answer = bank();
    answer["questionbank"][0]["type"] = "image";
    answer["questionbank"][0]["que"] = "http://pics.example/q0.png";
    open(answer);
    loadQuestion();
    game.frame();
    game.frame();
    EXPECT_TRUE(game.shown("QuePic"));
    EXPECT_EQ(game.view("QuePic").image(),
              sim::SimHttpClient::imageFor("http://pics.example/q0.png", 8, 8));
    answerRight();
    loadQuestion();
    EXPECT_FALSE(game.shown("QuePic"));
    EXPECT_TRUE(game.view("QuePic").image().empty());
}

TEST_F(RoundTest, AStartAnnouncesTheLevelAndLoadsTheStagePicture) {
    game.platform().http.answer("http://pics.example/stage1.png", sim::SimHttpAnswer::image(4, 3));
    open(bank(), 5, false);
    game.frame();
    game.frame();
    ASSERT_EQ(game.platform().analytics.count("level_start"), 1);
    EXPECT_EQ(game.platform().analytics.events().back().parameters.at("method"), "Play_Quiz");
    EXPECT_FALSE(game.view("Bg").image().empty());
    EXPECT_FALSE(game.shown("dhanalay_Panel"));
    EXPECT_TRUE(st().isOptionSelect);                // no choice before the first question
    game.view("SelectGoal_Panel").setActive(false);  // the goal panel closes: the ladder
    EXPECT_TRUE(game.shown("dhanalay_Panel"));
}

}  // namespace
}  // namespace kw::test
