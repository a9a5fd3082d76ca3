// The question clock of the daily round and of the match (TimerManager).
#include <gtest/gtest.h>

#include <string>

#include "game/shell/TimerManager.hpp"
#include "game/shell/TimerTargets.hpp"
#include "sim/SimGame.hpp"

namespace kw::test {
namespace {

struct Timeouts : DailyRoundTimeout, MatchTimeout {
    int next = 0, timeouts = 0;
    void NextQuestion() override { ++next; }
    void TimeOut() override { ++timeouts; }
};

std::string clockScreen(const std::string& name) {
    return R"({"name":")" + name + R"(","views":[
      {"name":"Clock","kind":"node","behaviours":[{"type":"TimerManager"}],
       "clips":[{"name":"ActiveCounter","duration":0.5,"events":[]}],"children":[
        {"name":"Timer_slider","kind":"slider","min":0,"max":1},
        {"name":"Timer_txt","kind":"text"},
        {"name":"Timer_Warning","kind":"node","active":false}]}]})";
}

TEST(TimerManagerTest, CountsDownWarnsAndCallsTheTimeoutOfItsScreen) {
    struct Case {
        const char* screen;
        const char* keyword;  // nullptr: absent
        int limit;
        int next, timeouts;
    };
    for (const Case c : {Case{"DailyQuiz", "10", 10, 1, 0}, Case{"Multiplayer", "10", 10, 0, 1},
                         Case{"Multiplayer", nullptr, 30, 0, 1}}) {
        SCOPED_TRACE(c.screen);
        sim::SimGame game;
        if (c.keyword) game.world().settings().setString("RoundQuestionTimeLimit", c.keyword);
        game.platform().assets.put(std::string("screens/") + c.screen + ".json",
                                   clockScreen(c.screen));
        Timeouts targets;
        game.world().setInstance<DailyRoundTimeout>(&targets);
        game.world().setInstance<MatchTimeout>(&targets);
        game.loadScreen(c.screen);
        game.frame();
        auto& clock = *TimerManager::inst(game.world());
        EXPECT_FLOAT_EQ(game.view("Timer_slider").maxValue(), static_cast<float>(c.limit));
        EXPECT_TRUE(game.logged("TimeCounter " + std::to_string(c.limit + 1)));
        game.advance(3);
        EXPECT_FLOAT_EQ(game.view("Timer_slider").value(), static_cast<float>(c.limit));
        clock.StartTimer();
        game.advance(c.limit - 5.5);
        EXPECT_EQ(game.text("Timer_txt"), "5");
        EXPECT_FALSE(game.shown("Timer_Warning"));
        game.advance(1);
        EXPECT_EQ(game.text("Timer_txt"), "4");
        EXPECT_TRUE(game.shown("Timer_Warning"));
        EXPECT_EQ(targets.next + targets.timeouts, 0);
        game.advance(4.6);
        EXPECT_FALSE(clock.running);
        EXPECT_FALSE(game.shown("Timer_Warning"));
        EXPECT_EQ(targets.next, c.next);
        EXPECT_EQ(targets.timeouts, c.timeouts);
        game.advance(2);  // once
        EXPECT_EQ(targets.next + targets.timeouts, 1);

        clock.ReStartTimer();
        EXPECT_EQ(game.view("Clock").playingClip(), "ActiveCounter");
        game.advance(1.5);
        clock.StopTimer();
        const std::string shown = game.text("Timer_txt");
        game.advance(3);
        EXPECT_EQ(game.text("Timer_txt"), shown);
        EXPECT_EQ(shown, std::to_string(c.limit - 2));
    }
}

}  // namespace
}  // namespace kw::test
