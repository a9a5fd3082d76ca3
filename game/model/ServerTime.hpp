#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "game/engine/Listeners.hpp"

namespace kw {

class World;

// A date and time of the server, as the server wrote it (no time zone is applied).
using ServerDateTime = std::chrono::sys_time<std::chrono::milliseconds>;

// The daily clock's two process-wide times: the server's current time, ticking on by
// one second per second while the clock runs, and the time the next daily period opens.
// The daily clock of the run (TimerCounter, game/daily) restarts on `changed`.
struct TimerCounterStatics {
    ServerDateTime CurrantTime{};
    ServerDateTime TargetTime{};
    Listeners<> changed;
};

// The components of a time span as the daily clock reads them: whole days, then hours
// (0..23), minutes and seconds of the rest, all with the sign of the span.
struct SpanParts {
    long long days = 0;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
};

// The server's dates and the daily clock's times.
namespace servertime {

// Writes both times of the daily clock and restarts the clock of the run, if there is one.
void SetDailyClock(World& world, ServerDateTime current, ServerDateTime target);

// A lenient date-and-time parse with United States English conventions: numeric
// dates month first ("3/15/2024 9:30:00 PM", "03-15-2024 21:30"), ISO dates
// ("2024-03-15T21:30:00.000Z", the zone designator is read and not applied), and
// English month names ("March 15, 2024 9:30 PM"). A date alone is midnight.
std::optional<ServerDateTime> ParseDate(std::string_view text);
// "M/d/yyyy h:mm:ss AM", the United States English general form.
std::string DateText(ServerDateTime time);
// The span `to - from` in its components.
SpanParts Parts(ServerDateTime from, ServerDateTime to);

}  // namespace servertime

}  // namespace kw
