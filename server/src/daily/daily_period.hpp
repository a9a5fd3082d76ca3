#pragma once
// The daily-round clock of an account: time is cut into periods of a fixed length counted
// from the Unix epoch (with the default of one day, each period starts at midnight UTC), and
// an account may play `kRoundsPerPeriod` daily rounds in each period. The account keeps the
// period of its last round and how many it played in it; a later period starts again at 0.
#include <chrono>
#include <cstdint>
#include <string>

namespace kw::server {

struct DailyStatus {
    std::int64_t period = 0;  // the current period's number
    int roundsPlayed = 0;     // rounds of the current period already played
    bool open = false;        // another round may be played now
    std::chrono::sys_seconds now;
    std::chrono::sys_seconds nextPeriod;  // when the next period starts
};

class DailyPeriod {
  public:
    static constexpr int kRoundsPerPeriod = 5;

    explicit DailyPeriod(std::chrono::seconds length) : length_(length) {}

    std::int64_t periodOf(std::chrono::sys_seconds time) const;

    // The status at `now` of an account whose last round was in `storedPeriod`, which had
    // `storedRounds` rounds then.
    DailyStatus status(std::chrono::sys_seconds now, std::int64_t storedPeriod,
                       std::int64_t storedRounds) const;

  private:
    std::chrono::seconds length_;
};

// "M/D/YYYY h:mm:ss AM" in UTC: the date form the game reads (month first, 12-hour clock).
std::string usDateText(std::chrono::sys_seconds time);

}  // namespace kw::server
