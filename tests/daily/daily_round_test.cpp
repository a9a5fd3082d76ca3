// The daily round on "DailyQuiz" (RoundManager) and the daily question answer that opens it:
// the 20 questions on the clock, the dots, the blink, the win panel, the claim and its
// doubling by video, the back confirmation.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/daily/RoundManager.hpp"
#include "game/engine/Screen.hpp"
#include "game/engine/View.hpp"
#include "tests/daily/daily_fixture.hpp"

namespace kw::test {
namespace {

using platform::AdKind;

class DailyRound : public DailyFixture {
  protected:
    DailyRound() {
        // The category screen the round returns to stands in as an empty screen.
        game.platform().assets.put("screens/Level.json", R"({"name":"Level","views":[]})");
    }
    // The server opens a round; the game shows its first question.
    void Open(nlohmann::json bank = Bank()) {
        answer("resDailyQuesionBank", OpenRound(1, std::move(bank)));
        game.frame();
        ASSERT_EQ(game.screenName(), "DailyQuiz");
        game.advance(0.7);  // the opening clip shows the question and starts the clock
    }
    RoundManager& round() { return *RoundManager::inst(game.world()); }
    int RightOption() {
        const auto& temp = round().TempAns;
        const auto& q = round().questions()[round().QuestionNumber];
        return static_cast<int>(std::find(temp.begin(), temp.end(), q.ans) - temp.begin());
    }
    // Answers the current question right or wrong and waits for the next one.
    void Answer(bool right) {
        const int k = right ? RightOption() : (RightOption() + 1) % 4;
        game.click("Option_" + std::to_string(k));
        game.advance(right ? 1.2 : 3.7);
    }
    bool InterstitialShown() {
        for (const auto& call : game.platform().ads.calls())
            if (call.op == "show" && call.kind == AdKind::Interstitial) return true;
        return false;
    }
};

TEST_F(DailyRound, ARoundWhoseEveryQuestionTimesOutPaysNothingAndLeavesAtOnce) {
    Open();
    EXPECT_EQ(game.text("Question_txt"), "Question 0");
    EXPECT_EQ(game.text("Timer_txt"), "29");
    for (int i = 0; i < 20; ++i) game.advance(31.0, 0.05);
    EXPECT_EQ(round().MissedQue, 20);
    EXPECT_EQ(round().RightAns, 0);
    EXPECT_EQ(round().WrongAns, 0);
    ASSERT_TRUE(game.shown("Win_panel"));
    EXPECT_EQ(game.text("TotaleMissedQuestion_txt"), "20");
    EXPECT_EQ(game.text("TotaleRightAns_txt"), "0");
    EXPECT_EQ(game.text("WinCoins_txt"), "0");
    EXPECT_EQ(game.view("Dot_19").color(), "#8C86B0");  // grey: timed out
    EXPECT_FALSE(game.view("WinDouble_btn").interactable());

    game.click("WinClaim_btn");
    game.frame();
    EXPECT_EQ(game.screenName(), "Level");  // no one-second wait
    sendOut();
    EXPECT_EQ(sent("reqCoinUpdate"), 0);  // nothing to pay
}

TEST_F(DailyRound, SevenRightAnswersPaySeventyOrOneHundredFortyWithTheVideo) {
    for (const int count : {1, 2}) {
        SCOPED_TRACE(count == 1 ? "claimed" : "doubled by video");
        socket().clearEmits();
        answer("resDailyQuesionBank", OpenRound(1));
        game.frame();
        game.advance(0.7);
        for (int i = 0; i < 20; ++i) Answer(i < 7);
        ASSERT_TRUE(game.shown("Win_panel"));
        EXPECT_EQ(game.text("TotaleRightAns_txt"), "7");
        EXPECT_EQ(game.text("TotaleWrongAns_txt"), "13");
        EXPECT_EQ(game.text("TotaleMissedQuestion_txt"), "0");
        EXPECT_EQ(game.text("WinCoins_txt"), "70");
        EXPECT_EQ(game.view("Dot_0").color(), "#2FBF71");
        EXPECT_EQ(game.view("Dot_7").color(), "#E5484D");

        game.click(count == 1 ? "WinClaim_btn" : "WinDouble_btn");
        game.advance(0.5);
        EXPECT_EQ(game.screenName(), "DailyQuiz");  // the coins fly for a second first
        // A second claim (or a claim after the video) pays nothing more.
        if (game.shown("WinClaim_btn")) game.click("WinClaim_btn");
        game.advance(0.7);
        EXPECT_EQ(game.screenName(), "Level");
        EXPECT_TRUE(InterstitialShown());
        sendOut();
        EXPECT_EQ(coinUpdates(),
                  std::vector<std::string>{"RoundManager " + std::to_string(70 * count)});
    }
}

TEST_F(DailyRound, OnlyTheFirstTapOfAQuestionCountsAndNoneAfterItsClockRanOut) {
    Open();
    const int right = RightOption();
    game.click("Option_" + std::to_string((right + 1) % 4));
    game.click("Option_" + std::to_string(right));  // ignored
    EXPECT_EQ(round().WrongAns, 1);
    EXPECT_EQ(round().RightAns, 0);
    // The right answer blinks every 0.2 s and ends lit after one second.
    const std::string option = "Option_" + std::to_string(right);
    game.advance(0.25);
    EXPECT_EQ(game.view(option).color(), "#2FBF71");
    game.advance(0.2);
    EXPECT_EQ(game.view(option).color(), "#1B1446");
    game.advance(0.75);
    EXPECT_EQ(game.view(option).color(), "#2FBF71");
    game.advance(1.7);
    EXPECT_EQ(round().QuestionNumber, 0);  // the next question comes 3 s after the answer
    game.advance(0.7);
    EXPECT_EQ(round().QuestionNumber, 1);
    EXPECT_EQ(game.view("Dot_1").scaleX(), 1.5f);
    EXPECT_EQ(game.view("Dot_0").scaleX(), 1.0f);

    ASSERT_TRUE(game.runUntil([&] { return round().MissedQue == 1; }, 40));  // it times out ...
    for (int k = 0; k < 4; ++k) game.click("Option_" + std::to_string(k));   // ... taps now
    EXPECT_EQ(round().RightAns + round().WrongAns, 1);  // count for no question
    game.advance(0.7);
    EXPECT_EQ(round().QuestionNumber, 2);
    EXPECT_FALSE(round().OptionSelected);
}

TEST_F(DailyRound, AnAnswerThatDiffersOnlyByReplacementCharactersIsRight) {
    auto bank = Bank();
    bank[0]["options2"] = "Par\xEF\xBF\xBDis";
    bank[0]["ans"] = "Paris\xEF\xBF\xBD";
    Open(bank);
    EXPECT_EQ(game.text("Option_txt_1"), "Paris");
    game.click("Option_1");
    EXPECT_EQ(round().RightAns, 1);
}

TEST_F(DailyRound, BackAsksFirstAndLeavesWithoutAReward) {
    Open();
    Answer(true);
    game.click("Back_btn");
    ASSERT_TRUE(game.shown("QuitPanel"));
    game.click("QuitNo_btn");
    EXPECT_FALSE(game.shown("QuitPanel"));
    game.back();  // the device's back key asks too
    game.frame();
    ASSERT_TRUE(game.shown("QuitPanel"));
    game.click("QuitYes_btn");
    game.frame();
    EXPECT_EQ(game.screenName(), "Level");
    sendOut();
    EXPECT_EQ(sent("reqCoinUpdate"), 0);
}

TEST_F(DailyRound, AShortBankEndsTheRoundAfterItsLastQuestion) {
    Open(Bank(3));
    for (int i = 0; i < 3; ++i) Answer(true);
    ASSERT_TRUE(game.shown("Win_panel"));
    EXPECT_EQ(game.text("WinCoins_txt"), "30");
    EXPECT_TRUE(game.logged("the daily bank holds 3 questions"));
}

TEST_F(DailyRound, TheDailyQuestionAnswerOpensTheRoundOrKeepsThePlayerWhereTheyAre) {
    // An open round: the record and the clock take the answer, "DailyQuiz" opens.
    answer("resDailyQuesionBank", OpenRound(2));
    game.frame();
    EXPECT_EQ(game.screenName(), "DailyQuiz");
    EXPECT_EQ(record().DailyRoundCounter, 2);
    EXPECT_TRUE(record().isDailyRoundDone);
    ASSERT_TRUE(record().dailyquestionbank.has_value());
    EXPECT_EQ(record().dailyquestionbank->size(), 20u);
    EXPECT_EQ(servertime::DateText(clock().TargetTime), "3/5/2024 12:00:00 AM");

    // No round open: the times of `data`, the log line, and no screen change.
    game.loadScreen("Level");
    nlohmann::json closed = {
        {"isRound", false},
        {"dailyround", 5},
        {"dailyrounddate", "3/4/2024 11:00:00 PM"},
        {"nextrounddate", "3/5/2024 12:00:00 AM"},
        {"data",
         {{"dailyrounddate", "3/4/2024 11:00:05 PM"}, {"nextrounddate", "3/5/2024 12:00:00 AM"}}}};
    answer("resDailyQuesionBank", closed);
    game.frame();
    EXPECT_EQ(game.screenName(), "Level");
    EXPECT_FALSE(record().isDailyRoundDone);
    EXPECT_EQ(record().DailyRoundCounter, 5);
    EXPECT_EQ(record().CourrentTime, "3/4/2024 11:00:05 PM");
    EXPECT_TRUE(game.logged("Daily Quiz Round is over"));

    // Without `data` the handler stops after the top-level fields.
    closed.erase("data");
    closed["dailyround"] = 4;
    closed["dailyrounddate"] = "3/4/2024 11:30:00 PM";
    const auto overLines = [&] {
        return std::count_if(game.world().log().lines().begin(), game.world().log().lines().end(),
                             [](const std::string& l) { return l == "Daily Quiz Round is over"; });
    };
    const auto before = overLines();
    answer("resDailyQuesionBank", closed);
    EXPECT_EQ(record().DailyRoundCounter, 4);
    EXPECT_EQ(record().CourrentTime, "3/4/2024 11:30:00 PM");
    EXPECT_EQ(overLines(), before);
}

}  // namespace
}  // namespace kw::test
