#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/engine/Scheduler.hpp"

namespace kw {
namespace {

// Drives a scheduler through frames of a fixed length, in the frame loop's order.
struct Clock {
    Scheduler s;
    void frame(double dt) {
        s.beginFrame(dt, dt);
        s.runFrameTasks();
        s.runTimers();
        s.runEndOfFrame();
    }
    void run(double seconds, double dt = 0.1) {
        for (double t = 0; t < seconds - 1e-9; t += dt) frame(dt);
    }
};

const int owner = 0;

TEST(Scheduler, TimersRunInDueOrderAndRepeat) {
    Clock c;
    std::vector<std::string> seen;
    c.s.after(&owner, 0.5, [&] { seen.push_back("b@" + std::to_string(c.s.time())); });
    c.s.after(&owner, 0.2, [&] { seen.push_back("a"); });
    c.s.repeat(&owner, 0.0, 0.4, [&] { seen.push_back("r"); });
    c.run(1.0);
    // r at 0.1 (first frame), 0.4, 0.8; a at 0.2; b at 0.5
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0], "r");
    EXPECT_EQ(seen[1], "a");
    EXPECT_EQ(seen[2], "r");
    EXPECT_EQ(seen[3].substr(0, 2), "b@");
    EXPECT_EQ(seen[4], "r");
}

TEST(Scheduler, CancelAllEndsCallbacksAndCoroutinesOfThatOwnerOnly) {
    Clock c;
    int other = 0, mine = 0;
    const int otherOwner = 0;
    c.s.after(&owner, 0.1, [&] { ++mine; });
    c.s.everyFrame(&owner, [&] { return ++mine < 100; });
    c.s.after(&otherOwner, 0.1, [&] { ++other; });
    auto co = [&]() -> Co {
        co_await Wait{0.05};
        ++mine;
    };
    c.s.start(&owner, co());
    c.s.cancelAll(&owner);
    c.run(1.0);
    EXPECT_EQ(mine, 0);
    EXPECT_EQ(other, 1);
    EXPECT_EQ(c.s.count(&owner), 0u);
}

TEST(Scheduler, CoroutineRunsToFirstWaitAtOnceAndNestsSubsequences) {
    Clock c;
    std::vector<std::string> steps;
    auto inner = [&](int n) -> Co {
        for (int i = 0; i < n; ++i) {
            steps.push_back("tick" + std::to_string(i));
            co_await Wait{1.0};
        }
    };
    auto outer = [&]() -> Co {
        steps.push_back("begin");
        co_await inner(2);
        co_await NextFrame{};
        steps.push_back("end");
    };
    c.s.start(&owner, outer());
    EXPECT_EQ(steps, (std::vector<std::string>{"begin", "tick0"}));
    c.run(0.95);
    EXPECT_EQ(steps.size(), 2u);
    c.run(0.1);
    EXPECT_EQ(steps.back(), "tick1");
    c.run(1.1);
    EXPECT_EQ(steps.back(), "end");
    EXPECT_EQ(c.s.count(&owner), 0u);
}

TEST(Scheduler, CancellingACoroutineByIdStopsItAtItsWait) {
    Clock c;
    int resumed = 0;
    auto co = [&]() -> Co {
        co_await Wait{0.5};
        ++resumed;
    };
    TaskId id = c.s.start(&owner, co());
    EXPECT_TRUE(c.s.pending(id));
    c.s.cancel(id);
    EXPECT_FALSE(c.s.pending(id));
    c.run(1.0);
    EXPECT_EQ(resumed, 0);
}

TEST(Scheduler, TaskCancellingItselfWhileRunningIsSafe) {
    Clock c;
    int runs = 0;
    TaskId id = 0;
    id = c.s.repeat(&owner, 0, 0.1, [&] {
        ++runs;
        c.s.cancel(id);
    });
    c.run(1.0);
    EXPECT_EQ(runs, 1);
}

TEST(Scheduler, EndOfFrameAddedAtEndOfFrameWaitsForTheNextFrame) {
    Clock c;
    std::vector<std::uint64_t> frames;
    c.s.endOfFrame(&owner, [&] {
        frames.push_back(c.s.frame());
        c.s.endOfFrame(&owner, [&] { frames.push_back(c.s.frame()); });
    });
    c.frame(0.1);
    c.frame(0.1);
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{1, 2}));
}

TEST(Scheduler, RealtimeWaitsIgnoreTheTimeScale) {
    Scheduler s;
    int game = 0, real = 0;
    s.after(&owner, 1.0, [&] { ++game; });
    s.after(
        &owner, 1.0, [&] { ++real; }, true);
    for (int i = 0; i < 20; ++i) {
        s.beginFrame(0.0, 0.1);  // paused game clock
        s.runTimers();
    }
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
}

TEST(Scheduler, ExceptionInsideACoroutineReachesTheCaller) {
    Clock c;
    auto co = []() -> Co {
        co_await Wait{0.1};
        throw std::runtime_error("boom");
    };
    c.s.start(&owner, co());
    EXPECT_THROW(c.run(0.3), std::runtime_error);
}

}  // namespace
}  // namespace kw
