// The daily clock on server time: the month-first date parse, the span components,
// and when the clock ticks.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "game/daily/TimerCounter.hpp"
#include "game/engine/World.hpp"
#include "sim/SimGame.hpp"

namespace kw {
namespace {

using namespace std::chrono;

ServerDateTime at(year_month_day date, hours h = 0h, minutes m = 0min, seconds s = 0s,
                  milliseconds ms = 0ms) {
    return ServerDateTime{sys_days{date}} + h + m + s + ms;
}

TEST(ServerDates, ParseMonthFirstAndLeniently) {
    const struct {
        const char* text;
        std::optional<ServerDateTime> expected;
    } cases[] = {
        {"3/4/2024 10:00:00 AM", at(2024y / March / 4, 10h)},
        {"3/4/2024 12:00:00 AM", at(2024y / March / 4, 0h)},
        {"3/4/2024 12:05:00 PM", at(2024y / March / 4, 12h, 5min)},
        {"12/31/2023 11:59:59 pm", at(2023y / December / 31, 23h, 59min, 59s)},
        {"03-15-2024 21:30", at(2024y / March / 15, 21h, 30min)},
        {"3/4/24 7:05", at(2024y / March / 4, 7h, 5min)},
        {"3/4/2024", at(2024y / March / 4)},
        {"2024-03-15T21:30:00.250Z", at(2024y / March / 15, 21h, 30min, 0s, 250ms)},
        {"2024-03-15 21:30:00+05:30", at(2024y / March / 15, 21h, 30min)},
        {"March 15, 2024 9:30 PM", at(2024y / March / 15, 21h, 30min)},
        {"  Mar 5 2024  ", at(2024y / March / 5)},
        {"2/29/2024 1:00:00 AM", at(2024y / February / 29, 1h)},
        {"2/29/2023 1:00:00 AM", std::nullopt},
        {"15/3/2024 10:00:00", std::nullopt},
        {"3/4/2024 25:00", std::nullopt},
        {"3/4/2024 13:00 PM", std::nullopt},
        {"3/4/2024 10:00 tomorrow", std::nullopt},
        {"3/4/2024 10", std::nullopt},
        {"", std::nullopt},
        {"soon", std::nullopt},
        {"3/4", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(servertime::ParseDate(c.text), c.expected) << c.text;
}

TEST(ServerDates, WrittenInTheUsForm) {
    EXPECT_EQ(servertime::DateText(at(2024y / March / 4, 0h, 5min, 9s)), "3/4/2024 12:05:09 AM");
    EXPECT_EQ(servertime::DateText(at(2024y / December / 31, 23h, 0min, 1s)),
              "12/31/2024 11:00:01 PM");
}

class DailyClock : public ::testing::Test {
  protected:
    DailyClock() {
        game.platform().assets.put("screens/Clock.json", R"({"name":"Clock","views":[
            {"name":"TimerCounter","kind":"node","behaviours":[{"type":"TimerCounter"}]},
            {"name":"Second","kind":"node","behaviours":[{"type":"TimerCounter"}]}]})");
        game.loadScreen("Clock");
        game.frame();
    }
    TimerCounterStatics& clock() { return TimerCounter::Clock(game.world()); }
    TimerCounter& counter() { return *TimerCounter::Inst(game.world()); }

    sim::SimGame game;
};

TEST_F(DailyClock, TicksOnlyWhenTheTargetIsAheadWithinTheDay) {
    const ServerDateTime now = at(2024y / March / 4, 10h);
    const struct {
        const char* name;
        milliseconds ahead;
        bool ticks;
    } cases[] = {
        {"2 : 3 : 4 ahead", 2h + 3min + 4s, true},
        {"one second ahead", 1s, true},
        {"26 hours ahead", 26h, true},
        {"exactly one day ahead", 24h, false},
        {"half a second ahead", 500ms, false},
        {"reached", 0ms, false},
        {"passed", -(1h + 30min), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        servertime::SetDailyClock(game.world(), now, now + c.ahead);
        EXPECT_EQ(counter().ticking(), c.ticks);
        EXPECT_EQ(clock().CurrantTime, c.ticks ? now + 1s : now);  // the first tick is at once
    }
}

TEST_F(DailyClock, OneSecondPerSecondPastTheTargetAndRestartedWithoutDoubling) {
    const ServerDateTime now = at(2024y / March / 4, 10h);
    servertime::SetDailyClock(game.world(), now, now + 2s);
    game.advance(3.01);
    EXPECT_EQ(clock().CurrantTime, now + 4s);  // it keeps ticking after the target
    const auto parts = servertime::Parts(clock().CurrantTime, clock().TargetTime);
    EXPECT_EQ(parts.seconds, -2);

    servertime::SetDailyClock(game.world(), now, now + 1h);
    servertime::SetDailyClock(game.world(), now, now + 1h);
    game.advance(2.01);
    EXPECT_EQ(clock().CurrantTime, now + 3s);
}

TEST_F(DailyClock, OneClockPerRun) {
    // The screen holds two; the second removes itself, and so does the copy of a later
    // load of the screen.
    const auto living = [&] {
        int n = 0;
        for (const auto* list : {&game.world().kept(), &game.world().screen()->behaviours()})
            for (const auto& b : *list)
                if (dynamic_cast<TimerCounter*>(b.get()) && !b->destroyed()) ++n;
        return n;
    };
    TimerCounter* first = TimerCounter::Inst(game.world());
    ASSERT_NE(first, nullptr);
    game.frame();
    EXPECT_EQ(living(), 1);
    game.loadScreen("Clock");
    game.frame();
    EXPECT_EQ(TimerCounter::Inst(game.world()), first);
    EXPECT_EQ(living(), 1);
}

}  // namespace
}  // namespace kw
