#pragma once
// The fixed delays of the classic climb's question round, read by the client core (the
// question round waits them) and by kwelmora-server (a payout cannot come sooner than the
// climb's questions allow). A header with the standard library only, like FieldLimits.hpp, so
// that both sides compile the same numbers; docs/server.md derives the server's rule from them.
#include <cstdint>

namespace kw::timing {

// A chosen option is judged this long after the tap.
inline constexpr double kAnswerCheckSeconds = 2.0;
// A right answer stays marked this long before the advance starts.
inline constexpr double kRightMarkSeconds = 0.5;
// The advance waits this long before the prize ladder opens on the next step.
inline constexpr double kAdvanceSeconds = 1.0;

// The climb's ladder: steps 0 to 13; the right answer on the top step wins it.
inline constexpr int kClimbSteps = 14;
inline constexpr int kTopStep = kClimbSteps - 1;

namespace detail {
inline constexpr std::int64_t millis(double seconds) {
    return static_cast<std::int64_t>(seconds * 1000.0 + 0.5);
}
}  // namespace detail

// The least time one passed step takes, from the question's loading to the ladder of the next:
// the answer check, the right mark and the advance (a player may tap at once; a skipped
// question, a revive or a lifeline only adds to it).
inline constexpr std::int64_t kStepMillis = detail::millis(kAnswerCheckSeconds) +
                                            detail::millis(kRightMarkSeconds) +
                                            detail::millis(kAdvanceSeconds);

// The least time from the question bank's answer to the payout of prize step `step` (0 to
// 13): every prize but the top one is paid from the ladder (a quit after step + 1 passed
// steps) or after a lost answer that drops to it (more passed steps and the loss besides);
// the top prize is paid by the right answer on step 13, after its check only.
inline constexpr std::int64_t MinimumMillisToPrize(int step) {
    if (step < 0) return 0;
    if (step >= kTopStep) return kTopStep * kStepMillis + detail::millis(kAnswerCheckSeconds);
    return (step + 1) * kStepMillis;
}

// How many steps can have been passed `elapsedMillis` after the question bank's answer.
inline constexpr int StepsPassedWithin(std::int64_t elapsedMillis) {
    if (elapsedMillis < 0) return 0;
    if (elapsedMillis >= MinimumMillisToPrize(kTopStep)) return kClimbSteps;
    const std::int64_t passed = elapsedMillis / kStepMillis;
    return passed >= kTopStep ? kTopStep : static_cast<int>(passed);
}

static_assert(kStepMillis == 3500);
static_assert(MinimumMillisToPrize(0) == 3500 && MinimumMillisToPrize(12) == 45500);
static_assert(MinimumMillisToPrize(kTopStep) == 47500);
static_assert(StepsPassedWithin(3499) == 0 && StepsPassedWithin(3500) == 1);
static_assert(StepsPassedWithin(47499) == 13 && StepsPassedWithin(47500) == 14);

}  // namespace kw::timing
