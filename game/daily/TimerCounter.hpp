#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "game/engine/Behaviour.hpp"

namespace kw {

class World;

// A date and time of the server, as the server wrote it (no time zone is applied).
using ServerDateTime = std::chrono::sys_time<std::chrono::milliseconds>;

// The daily clock's two process-wide times: the server's current time, ticking on by
// one second per second while the clock runs, and the time the next daily period opens.
struct TimerCounterStatics {
    ServerDateTime CurrantTime{};
    ServerDateTime TargetTime{};
};

// The components of a time span as the daily clock reads them: whole days, then hours
// (0..23), minutes and seconds of the rest, all with the sign of the span.
struct SpanParts {
    long long days = 0;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
};

// The daily clock on server time. One instance lives for the whole run (a second copy
// removes itself), reached as `TimerCounter::Inst(world)`; the times are
// `TimerCounter::Clock(world)`. The server link writes both times from the account and
// daily-question answers and then calls StartTimer().
class TimerCounter : public Behaviour {
  public:
    TimerCounter(World& world, View* host, const nlohmann::json& params);
    ~TimerCounter() override;

    static TimerCounter* Inst(World& world);
    static TimerCounterStatics& Clock(World& world);

    // Starts the tick when TargetTime - CurrantTime has a positive hour, minute or
    // second component (whole days are not looked at); otherwise stops it. The tick adds
    // one second to CurrantTime at once and then every second, also past the target.
    void StartTimer();
    bool ticking() const { return tick_ != 0; }

    // Writes both times and restarts the clock of the run, if there is one.
    static void Set(World& world, ServerDateTime current, ServerDateTime target);

    // A lenient date-and-time parse with United States English conventions: numeric
    // dates month first ("3/15/2024 9:30:00 PM", "03-15-2024 21:30"), ISO dates
    // ("2024-03-15T21:30:00.000Z", the zone designator is read and not applied), and
    // English month names ("March 15, 2024 9:30 PM"). A date alone is midnight.
    static std::optional<ServerDateTime> ParseDate(std::string_view text);
    // "M/d/yyyy h:mm:ss AM", the United States English general form.
    static std::string DateText(ServerDateTime time);
    // The span `to - from` in its components.
    static SpanParts Parts(ServerDateTime from, ServerDateTime to);

    void awake() override;
    void start() override;

  private:
    TaskId tick_ = 0;
    bool duplicate_ = false;
};

}  // namespace kw
