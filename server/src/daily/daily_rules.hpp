#pragma once
// The rules of the daily modes that need no store: the daily reward calendar as the game shows
// it, which amounts the spin wheel can win and how often it may pay, the daily round's payout
// cap, its time and which of the day's rounds it serves.
#include <chrono>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kw::server {

inline constexpr int kDailyRoundQuestions = 20;
inline constexpr int kCalendarDays = 7;

// One day of the daily reward calendar: its number (1-7), its coins, and whether it is still
// ahead or may be claimed now (neither: claimed).
struct CalendarDay {
    int day = 0;
    std::int64_t coin = 0;
    bool isLock = false;
    bool isPending = false;
};

// The calendar an account sees: `claimsBefore` days were claimed before today (on earlier
// server days; the calendar starts over after its seventh), and `claimedToday` whether today's
// day is claimed already. With nothing claimed today, the next day is pending.
std::vector<CalendarDay> calendarDays(const std::vector<std::int64_t>& amounts,
                                      std::int64_t claimsBefore, bool claimedToday);
// The index (0-6) of the day claimed next after `claimsBefore` claims.
int calendarIndex(std::int64_t claimsBefore);

// "a,b,c" as whole numbers of 0 or more (blanks around each allowed); nothing when a piece
// is empty, not a number or negative, or the list is empty.
std::optional<std::vector<std::int64_t>> parseAmountList(const std::string& text);

// The amounts the configured wheel can win: the prizes of the winnable segments.
std::set<std::int64_t> winnableAmounts(const std::vector<std::int64_t>& prizes,
                                       const std::vector<std::int64_t>& winnable);

// The wheel rests three hours after a win, and each video of the skip ("Decrese20Min") takes
// "Video_Reward_SpinnerTimeDecres" minutes off. The server holds the game to a rest of at least
// kLeastSpinRest between two spin payouts: three hours less two hours of videos (four at the
// shipped 30 minutes). A payout is allowed when the account's previous one (if any) is at least
// that long ago; a resend of a paid claim is therefore refused.
inline constexpr std::chrono::seconds kLeastSpinRest{3600};
bool spinAllowed(std::optional<std::chrono::sys_seconds> previousPayout,
                 std::chrono::sys_seconds now);

// The most one daily round may pay: every question right, doubled by the video.
std::int64_t roundPayoutCap(std::int64_t coinsPerQuestion);
// How long after it opened a round may still be paid: 20 questions on the clock of
// `questionSeconds`, 5 seconds between questions for the answer and the next question's
// entrance, and a quarter of an hour to claim (a video, a slow tap, a short drop of the
// connection).
std::chrono::seconds roundTime(std::int64_t questionSeconds);
// Which round of a pool of `poolSize` rounds the `roundNo`-th round (1-5) of `period` serves:
// the five rounds of a period are five neighbouring rounds of the pool, none repeated.
std::size_t roundContentIndex(std::int64_t period, int roundNo, std::size_t poolSize);

}  // namespace kw::server
