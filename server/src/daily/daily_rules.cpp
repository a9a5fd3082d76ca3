#include "server/src/daily/daily_rules.hpp"

#include "server/src/daily/daily_period.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace kw::server {

int calendarIndex(std::int64_t claimsBefore) {
    return static_cast<int>(((claimsBefore % kCalendarDays) + kCalendarDays) % kCalendarDays);
}

std::vector<CalendarDay> calendarDays(const std::vector<std::int64_t>& amounts,
                                      std::int64_t claimsBefore, bool claimedToday) {
    // Today's claim, if there is one, is the day after the earlier claims.
    const int current = calendarIndex(claimsBefore);
    std::vector<CalendarDay> days;
    for (int i = 0; i < kCalendarDays; ++i) {
        CalendarDay d;
        d.day = i + 1;
        d.coin = i < static_cast<int>(amounts.size()) ? amounts[i] : 0;
        d.isPending = !claimedToday && i == current;
        d.isLock = i > current;  // the days before it (and it, once claimed) are claimed
        days.push_back(d);
    }
    return days;
}

std::optional<std::vector<std::int64_t>> parseAmountList(const std::string& text) {
    std::vector<std::int64_t> out;
    std::size_t from = 0;
    while (true) {
        const auto comma = text.find(',', from);
        std::string piece =
            text.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        const auto first = piece.find_first_not_of(" \t");
        const auto last = piece.find_last_not_of(" \t");
        if (first == std::string::npos) return std::nullopt;
        piece = piece.substr(first, last - first + 1);
        std::int64_t value = 0;
        const char* end = piece.data() + piece.size();
        const auto [p, ec] = std::from_chars(piece.data(), end, value);
        if (ec != std::errc() || p != end || value < 0) return std::nullopt;
        out.push_back(value);
        if (comma == std::string::npos) return out;
        from = comma + 1;
    }
}

std::set<std::int64_t> winnableAmounts(const std::vector<std::int64_t>& prizes,
                                       const std::vector<std::int64_t>& winnable) {
    std::set<std::int64_t> out;
    for (std::int64_t i : winnable)
        if (i >= 0 && i < static_cast<std::int64_t>(prizes.size()))
            out.insert(prizes[static_cast<std::size_t>(i)]);
    return out;
}

bool spinAllowed(std::optional<std::chrono::sys_seconds> previousPayout,
                 std::chrono::sys_seconds now) {
    return !previousPayout || now - *previousPayout >= kLeastSpinRest;
}

std::int64_t roundPayoutCap(std::int64_t coinsPerQuestion) {
    return std::int64_t{kDailyRoundQuestions} * coinsPerQuestion * 2;
}

std::chrono::seconds roundTime(std::int64_t questionSeconds) {
    using namespace std::chrono;
    return seconds(kDailyRoundQuestions * (std::max<std::int64_t>(questionSeconds, 0) + 5)) +
           minutes(15);
}

std::size_t roundContentIndex(std::int64_t period, int roundNo, std::size_t poolSize) {
    if (poolSize == 0) return 0;
    const auto n = static_cast<std::int64_t>(poolSize);
    const std::int64_t k = period * DailyPeriod::kRoundsPerPeriod + (roundNo - 1);
    return static_cast<std::size_t>(((k % n) + n) % n);
}

}  // namespace kw::server
