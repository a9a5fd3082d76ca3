#include "game/daily/TimerCounter.hpp"

#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/World.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(TimerCounter);

TimerCounter::TimerCounter(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params) {}

TimerCounter::~TimerCounter() {
    if (changedListener_) Clock(world()).changed.remove(changedListener_);
}

TimerCounter* TimerCounter::Inst(World& world) {
    return world.instance<TimerCounter>();
}

TimerCounterStatics& TimerCounter::Clock(World& world) {
    return world.shared<TimerCounterStatics>();
}

void TimerCounter::awake() {
    if (!keepOnlyInstance(this)) {
        duplicate_ = true;
        return;
    }
    changedListener_ = Clock(world()).changed.add([this] { StartTimer(); });
}

void TimerCounter::start() {
    if (duplicate_) return;
    // The device screen stays on while the game runs (single-touch input is the front
    // end's own).
    world().device().setNeverSleep(true);
}

void TimerCounter::StartTimer() {
    auto& clock = Clock(world());
    const SpanParts left = servertime::Parts(clock.CurrantTime, clock.TargetTime);
    if (tick_) stopTask(tick_);
    tick_ = 0;
    if (left.hours <= 0 && left.minutes <= 0 && left.seconds <= 0) return;
    const auto step = [this] { Clock(world()).CurrantTime += std::chrono::seconds(1); };
    step();
    tick_ = invokeRepeating(1.0, 1.0, step);
}

}  // namespace kw
