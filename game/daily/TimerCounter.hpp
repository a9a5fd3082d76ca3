#pragma once
#include "game/engine/Behaviour.hpp"
#include "game/engine/Listeners.hpp"
#include "game/model/ServerTime.hpp"

namespace kw {

class World;

// The daily clock on server time. One instance lives for the whole run (a second copy
// removes itself), reached as `TimerCounter::Inst(world)`; the times are
// `TimerCounter::Clock(world)`. The server link writes both times from the account and
// daily-question answers (servertime::SetDailyClock), which restarts it.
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

    void awake() override;
    void start() override;

  private:
    TaskId tick_ = 0;
    Listeners<>::Id changedListener_ = 0;
    bool duplicate_ = false;
};

}  // namespace kw
