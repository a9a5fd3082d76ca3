// The lifelines: phone a friend, fifty-fifty, change question and audience poll, paid with
// coins or by video, and what happens when one does not apply.
#include <gtest/gtest.h>

#include "game/ads/AdmobManager.hpp"
#include "game/quiz/AudionsPoll.hpp"
#include "game/quiz/MoveRightOption.hpp"
#include "game/quiz/QuizText.hpp"
#include "tests/quiz/quiz_fixture.hpp"

namespace kw::test {
namespace {

class LifelineTest : public QuizFixture {
  protected:
    void SetUp() override {
        game.world().settings().setString("Lifeline_Coin", "100");
        record().CoinsCounter = 1000;
    }
    // Uses a lifeline by coins from its button.
    void byCoins(const std::string& button) {
        game.click(button);
        game.frame();
        EXPECT_FALSE(round().ClockRunning());  // stopped while the player chooses
        game.click("LifeCoin_btn");
        game.frame();
    }
    MoveRightOption& slide(char letter) {
        return *MoveRightOption::On(game.view(std::string("Row_") + letter));
    }
};

TEST_F(LifelineTest, PhoneAFriendNamesTheAnswerAndKeepsTheClockStoppedUntilClosed) {
    open();
    loadQuestion();
    game.advance(3);
    byCoins("LifePhone");
    EXPECT_TRUE(game.shown("PhoneF"));
    EXPECT_EQ(game.text("PhoneFoP"), "B 0");
    EXPECT_TRUE(lifelines().isPhone);
    EXPECT_FALSE(game.view("LifePhone").interactable());
    EXPECT_EQ(game.view("ImgPhone").image().source, "asset:pictures/quiz/lifeline_phone_used.png");
    game.advance(5);
    EXPECT_EQ(game.text("CounterText"), "27");  // stopped
    game.click("PhoneClose_btn");
    game.advance(1.1);
    EXPECT_EQ(game.text("CounterText"), "25");  // running again
    ASSERT_EQ(coinUpdates("User Life line"), 1);
    const auto& payload = game.platform().socket.lastPayload("reqCoinUpdate");
    EXPECT_EQ(payload["coin"], 100);
    EXPECT_EQ(payload["userid"], "user-1");
    EXPECT_EQ(payload["ltype"], "guest");
}

TEST_F(LifelineTest, FiftyFiftyRemovesTheFirstTwoWrongOptions) {
    struct Case {
        const char* ans;
        const char* removed;  // the two rows sent away, first to the left, second to the right
    };
    for (const Case c :
         {Case{"A 0", "BC"}, Case{"C 0", "AB"}, Case{"B 0", "AC"}, Case{"nothing matches", "AB"}}) {
        SCOPED_TRACE(c.ans);
        auto answer = bank();
        answer["questionbank"][0]["ans"] = c.ans;
        open(answer);
        loadQuestion();
        byCoins("LifeFifty");
        EXPECT_TRUE(lifelines().isFifty);
        for (char letter : std::string("ABCD")) {
            const bool removed = std::string(c.removed).find(letter) != std::string::npos;
            EXPECT_EQ(slide(letter).enabled(), removed) << letter;
            EXPECT_EQ(game.view(std::string("Optn_") + letter).interactable(), !removed) << letter;
        }
        EXPECT_FALSE(slide(c.removed[0]).Rightside);
        EXPECT_TRUE(slide(c.removed[1]).Rightside);
        EXPECT_TRUE(round().ClockRunning());
        game.loadScreen("QuizServices");
    }
}

// The removed options leave the visible area (0 to 1080 design pixels) within the slide
// time, whole, and stay out of it; the kept ones do not move.
TEST_F(LifelineTest, FiftyFiftysRemovedOptionsLeaveTheScreenWithinTheSlideTime) {
    open();  // the right answer is B: A slides left, C right
    loadQuestion();
    const float restX = game.view("Row_A").posX();
    ASSERT_EQ(restX, 540);
    byCoins("LifeFifty");
    const float halfWidth = slide('A').width / 2;
    game.advance(slide('A').slideTime / 2);
    EXPECT_LT(game.view("Row_A").posX(), restX);
    EXPECT_GT(game.view("Row_A").posX() + halfWidth, 0);  // on its way
    game.advance(slide('A').slideTime / 2 + sim::SimGame::kFrame);
    EXPECT_LE(game.view("Row_A").posX() + halfWidth, 0);
    EXPECT_GE(game.view("Row_C").posX() - halfWidth, MoveRightOption::kArea);
    game.advance(10);
    EXPECT_LE(game.view("Row_A").posX() + halfWidth, 0);
    EXPECT_GE(game.view("Row_C").posX() - halfWidth, MoveRightOption::kArea);
    EXPECT_LT(game.view("Row_C").posX(), MoveRightOption::kArea + 2 * halfWidth);  // stopped there
    EXPECT_EQ(game.view("Row_B").posX(), restX);
    EXPECT_EQ(game.view("Row_D").posX(), restX);
}

TEST_F(LifelineTest, ChangeQuestionShowsTheNextQuestionAtTheSameStep) {
    open();
    for (int q = 0; q < 5; ++q) {
        loadQuestion();
        answerRight();
    }
    loadQuestion();
    ASSERT_EQ(game.text("Q_Value"), "600");
    game.advance(4);
    byCoins("LifeChangQ");
    EXPECT_TRUE(lifelines().isChQue);
    EXPECT_EQ(st().QueNo, 6);
    EXPECT_EQ(round().Step(), 5);
    EXPECT_EQ(game.text("Quetion"), "Question 6");
    EXPECT_EQ(game.text("Q_Value"), "600");
    EXPECT_EQ(game.text("CounterText"), "30");  // a fresh clock
    const int expBefore = game.world().shared<LevelManuManagmentStatics>().CurrentExp;
    answerRight();
    EXPECT_EQ(game.world().shared<LevelManuManagmentStatics>().CurrentExp - expBefore, 6);
    EXPECT_EQ(st().QueNo, 7);
    EXPECT_EQ(round().Step(), 6);
}

TEST_F(LifelineTest, AudiencePollFavoursTheRightOptionAndSettlesAfterTenSeconds) {
    open();
    loadQuestion();
    // Options A (wrong), B (right), C and D (wrong): the bounds of each range.
    game.platform().random.queueFloats({0.5f, 0.6f, 0.0f, 0.5f});
    byCoins("LifeAudience");
    EXPECT_TRUE(game.shown("audip"));
    EXPECT_TRUE(lifelines().isAudi);
    auto* poll = AudionsPoll::On(game.view("audip"));
    ASSERT_NE(poll, nullptr);
    EXPECT_FLOAT_EQ(poll->Values[1], 0.6f);
    EXPECT_EQ(game.text("AudiLabel_A"), "50%");
    EXPECT_EQ(game.text("AudiLabel_B"), "60%");
    EXPECT_EQ(game.text("AudiLabel_C"), "0%");
    EXPECT_FALSE(game.shown("AudiLabel_B"));  // hidden while the bars flicker
    EXPECT_FALSE(game.shown("Ok_btn"));
    game.advance(9.5);
    EXPECT_FALSE(game.shown("Ok_btn"));
    EXPECT_FALSE(round().ClockRunning());
    game.advance(1.0);
    EXPECT_TRUE(game.shown("Ok_btn"));
    EXPECT_TRUE(game.shown("AudiLabel_B"));
    game.advance(1.0);
    EXPECT_NEAR(game.view("AudiLevel_B").fillAmount(), 0.6f, 1e-4);
    game.click("Ok_btn");
    game.frame();
    EXPECT_FALSE(game.shown("audip"));
    EXPECT_TRUE(round().ClockRunning());
}

TEST_F(LifelineTest, PollLabelsRoundToTwoPlacesHalfToEven) {
    struct Case {
        double share;
        const char* label;
    };
    for (const Case c : {Case{0.58, "58%"}, Case{0.125, "12%"}, Case{0.135, "14%"},
                         Case{0.95, "95%"}, Case{0.0, "0%"}, Case{0.333, "33%"}})
        EXPECT_EQ(PollLabel(c.share), c.label) << c.share;
}

TEST_F(LifelineTest, ALifelineThatDoesNotApplyStillChargesThenOnlyStartsTheClock) {
    open();
    loadQuestion();
    byCoins("LifePhone");
    game.click("PhoneClose_btn");
    game.frame();
    // Used already: the coin payment goes out, the panel stays closed, the clock runs.
    auto* lifeline = LifeLine::Instance(game.world());
    lifeline->Use_Lifeline("PhoneFriend");
    game.frame();
    EXPECT_EQ(coinUpdates("User Life line"), 2);
    EXPECT_FALSE(game.shown("PhoneF"));
    EXPECT_TRUE(round().ClockRunning());
    // No open question (an option chosen): nothing applies.
    game.click("Optn_B");
    lifeline->Use_Lifeline("50:50");
    game.frame();
    EXPECT_FALSE(lifelines().isFifty);
    EXPECT_FALSE(round().ClockRunning());  // the check keeps it stopped
}

TEST_F(LifelineTest, WithoutAPriceOrEnoughCoinsNothingIsChargedOrApplied) {
    struct Case {
        const char* price;  // "" removes the keyword
        int coins;
        bool offersCoins;
    };
    for (const Case c : {Case{"", 1000, false}, Case{"100", 50, true}}) {
        SCOPED_TRACE(c.price);
        if (*c.price)
            game.world().settings().setString("Lifeline_Coin", c.price);
        else
            game.platform().settings.erase("Lifeline_Coin");
        record().CoinsCounter = c.coins;
        open();
        loadQuestion();
        byCoins("LifeFifty");
        EXPECT_EQ(coinUpdates("User Life line"), 0);
        EXPECT_FALSE(lifelines().isFifty);
        EXPECT_TRUE(round().ClockRunning());
        EXPECT_EQ(game.shown("Ads_Coins_Panel"), c.offersCoins);
        game.loadScreen("QuizServices");
    }
}

TEST_F(LifelineTest, PaidByVideoTheLifelineAppliesOnTheRewardAndResumesWhenClosedUnpaid) {
    open();
    loadQuestion();
    game.platform().ads.setOutcome(sim::SimAdOutcome::Watched);
    game.click("LifeFifty");
    game.click("LifeVideo_btn");
    EXPECT_EQ(AdmobManager::Statics(game.world()).lifelinekey, "fiftyfifty");
    game.advance(0.2);
    EXPECT_TRUE(lifelines().isFifty);
    EXPECT_EQ(coinUpdates("User Life line"), 0);
    EXPECT_TRUE(round().ClockRunning());

    game.platform().ads.setOutcome(sim::SimAdOutcome::ClosedEarly);
    game.click("LifePhone");
    game.click("LifeVideo_btn");
    game.advance(0.2);
    EXPECT_FALSE(lifelines().isPhone);
    EXPECT_TRUE(round().ClockRunning());  // the unpaid close starts it again
}

TEST_F(LifelineTest, WithoutALoadedVideoTheLifelineOnlyStartsTheClock) {
    game.platform().ads.setLoadFails(platform::AdKind::Rewarded, true);
    game.loadScreen("QuizServices");
    game.frame();
    AdmobManager::inst(game.world())->RequestRewardBasedVideo();
    game.frame();
    open();
    loadQuestion();
    game.click("LifeAudience");
    game.frame();
    EXPECT_FALSE(round().ClockRunning());
    game.click("LifeVideo_btn");
    game.frame();
    EXPECT_FALSE(lifelines().isAudi);
    EXPECT_TRUE(round().ClockRunning());
    EXPECT_EQ(game.platform().ads.count("show", platform::AdKind::Rewarded), 0);
}

TEST_F(LifelineTest, ANewClimbMakesEveryLifelineAvailableAgain) {
    open();
    loadQuestion();
    byCoins("LifePhone");
    ASSERT_FALSE(game.view("LifePhone").interactable());
    round().ResetOption();
    EXPECT_FALSE(lifelines().isPhone);
    EXPECT_TRUE(game.view("LifePhone").interactable());
    EXPECT_FALSE(game.shown("PhoneF"));
    EXPECT_EQ(game.view("ImgPhone").image().source, "asset:pictures/quiz/lifeline_phone.png");
}

}  // namespace
}  // namespace kw::test
