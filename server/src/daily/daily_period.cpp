#include "server/src/daily/daily_period.hpp"

#include <algorithm>
#include <cstdio>

namespace kw::server {

std::int64_t DailyPeriod::periodOf(std::chrono::sys_seconds time) const {
    const std::int64_t t = time.time_since_epoch().count();
    const std::int64_t len = length_.count();
    // Floor division, so that times before the epoch fall into their own period too.
    return t >= 0 ? t / len : -((-t + len - 1) / len);
}

DailyStatus DailyPeriod::status(std::chrono::sys_seconds now, std::int64_t storedPeriod,
                                std::int64_t storedRounds) const {
    DailyStatus s;
    s.period = periodOf(now);
    s.roundsPlayed =
        storedPeriod == s.period
            ? static_cast<int>(std::clamp<std::int64_t>(storedRounds, 0, kRoundsPerPeriod))
            : 0;
    s.open = s.roundsPlayed < kRoundsPerPeriod;
    s.now = now;
    s.nextPeriod = std::chrono::sys_seconds{(s.period + 1) * length_};
    return s;
}

std::string usDateText(std::chrono::sys_seconds time) {
    using namespace std::chrono;
    const auto day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss<seconds> clock{time - day};
    const int h = static_cast<int>(clock.hours().count());
    char out[64];
    std::snprintf(out, sizeof out, "%u/%u/%d %d:%02d:%02d %s", unsigned(date.month()),
                  unsigned(date.day()), int(date.year()), h % 12 == 0 ? 12 : h % 12,
                  static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()), h < 12 ? "AM" : "PM");
    return out;
}

}  // namespace kw::server
