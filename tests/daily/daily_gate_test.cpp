// The gate to the daily round (DailyQuizItem), the first entry of the category list: the
// rounds left or the countdown on the daily clock, and what a tap asks.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "game/daily/DailyQuizItem.hpp"
#include "game/engine/Screen.hpp"
#include "game/engine/View.hpp"
#include "game/model/MainManuManagamentStatics.hpp"
#include "tests/daily/daily_fixture.hpp"

namespace kw::test {
namespace {

using namespace std::chrono;

class DailyGate : public DailyFixture {
  protected:
    const ServerDateTime now = ServerDateTime{sys_days{2024y / March / 4}} + 10h;

    // The record as a login answer leaves it, then the category list of "Level".
    void Open(bool roundOpen, int played, milliseconds toNextPeriod) {
        record().isDailyRoundDone = roundOpen;
        record().DailyRoundCounter = played;
        servertime::SetDailyClock(game.world(), now, now + toNextPeriod);
        auto& menu = game.world().shared<MainManuManagamentStatics>();
        menu.mainCatLists = {MainCatList{"Daily Quiz", "mc-daily", ""},
                             MainCatList{"World", "mc-world", ""}};
        game.loadScreen("Level");
        game.advance(1.1);  // the list is built a second after the screen starts
        ASSERT_TRUE(game.exists("DailyQuizItem_btn"));
    }
};

TEST_F(DailyGate, ShowsTheRoundsLeftWhileARoundIsOpen) {
    Open(true, 2, 5h);
    EXPECT_TRUE(game.shown("RoundCounter"));
    EXPECT_EQ(game.text("RoundCounter"), "3");
    EXPECT_FALSE(game.shown("timerBtn"));
    EXPECT_EQ(game.text("DailyName"), "Daily Quiz");

    game.click("DailyQuizItem_btn");
    EXPECT_TRUE(game.shown("Loding_Panel"));
    sendOut();
    ASSERT_EQ(sent("reqDailyQuesionBank"), 1);
    const auto& request = socket().lastPayload("reqDailyQuesionBank");
    EXPECT_EQ(request["userid"], "user-1");
    EXPECT_EQ(request["ltype"], "guest");
    EXPECT_EQ(request["language"], "english");
}

TEST_F(DailyGate, CountsDownToTheNextPeriodOnTheDailyClock) {
    // The clock ticks once when it starts and once more in the list's second, so the
    // texts read two seconds less than the span the answer gave.
    const struct {
        const char* name;
        bool open;
        int played;
        milliseconds ahead;
        const char* text;  // "" for a text left as the design has it
    } cases[] = {
        {"five rounds played", true, 5, 2h + 3min + 6s, "2 : 3 : 4"},
        {"no round open", false, 1, 5h + 7min + 11s, "5 : 7 : 9"},
        {"26 hours ahead", false, 0, 26h + 2s, "2 : 0 : 0"},
        {"exactly one day ahead: reached", false, 0, 24h, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.open, c.played, c.ahead);
        EXPECT_FALSE(game.shown("RoundCounter"));
        EXPECT_TRUE(game.shown("timerBtn"));
        EXPECT_EQ(game.text("Timer"), c.text);
        EXPECT_EQ(TimerCounter::Inst(game.world())->ticking(), std::string(c.text) != "");
    }
    // 2 : 3 : 4 one second later reads 2 : 3 : 3.
    Open(false, 5, 2h + 3min + 6s);
    EXPECT_EQ(game.text("Timer"), "2 : 3 : 4");
    game.advance(1.0);
    EXPECT_EQ(game.text("Timer"), "2 : 3 : 3");

    // A tap on the running countdown asks nothing.
    game.click("timerBtn");
    sendOut();
    EXPECT_EQ(sent("reqDailyQuesionBank"), 0);
}

TEST_F(DailyGate, TheLastSecondStaysOnceTheCountdownRunsOutAndATapAsksAgain) {
    Open(false, 5, 4s);
    EXPECT_EQ(game.text("Timer"), "0 : 0 : 2");
    game.advance(3.0);
    EXPECT_EQ(game.text("Timer"), "0 : 0 : 1");
    EXPECT_FALSE(game.shown("RoundCounter"));  // the look changes with the record only
    game.click("timerBtn");
    sendOut();
    EXPECT_EQ(sent("reqDailyQuesionBank"), 1);
}

TEST_F(DailyGate, FollowsTheRecordWhenAnAnswerChangesIt) {
    Open(true, 4, 5h);
    EXPECT_EQ(game.text("RoundCounter"), "1");
    // The server says the period's rounds are used up (played elsewhere, say).
    answer(
        "resDailyQuesionBank",
        {{"isRound", false},
         {"dailyround", 5},
         {"dailyrounddate", "3/4/2024 10:00:00 AM"},
         {"nextrounddate", "3/4/2024 1:00:00 PM"},
         {"data",
          {{"dailyrounddate", "3/4/2024 10:00:00 AM"}, {"nextrounddate", "3/4/2024 1:00:00 PM"}}}});
    game.frame();
    EXPECT_EQ(game.screenName(), "Level");
    EXPECT_FALSE(game.shown("RoundCounter"));
    EXPECT_TRUE(game.shown("timerBtn"));
    EXPECT_EQ(game.text("Timer"), "2 : 59 : 59");
}

}  // namespace
}  // namespace kw::test
