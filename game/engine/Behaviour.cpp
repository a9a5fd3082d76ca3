#include "game/engine/Behaviour.hpp"

#include "game/engine/Screen.hpp"
#include "game/engine/View.hpp"
#include "game/engine/World.hpp"

namespace kw {

Behaviour::Behaviour(World& world, View* host, const nlohmann::json& params)
    : world_(world), host_(host), params_(params) {}

Behaviour::~Behaviour() {
    world_.scheduler().cancelAll(this);
    world_.forget(identity_ ? identity_ : this);
}

Screen& Behaviour::screen() const {
    if (screen_) return *screen_;
    if (auto* s = world_.screen()) return *s;
    throw std::logic_error("no screen is loaded");
}

void Behaviour::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    const bool hostShown = !host_ || host_->activeInHierarchy();
    if (hostShown && awoken_ && shown_) {
        if (enabled) {
            enabled_ = true;
            onEnable();
        } else {
            enabled_ = false;
            onDisable();
        }
        return;
    }
    enabled_ = enabled;
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && (!host_ || host_->activeInHierarchy());
}

TaskId Behaviour::invoke(double seconds, std::function<void()> fn) {
    return world_.scheduler().after(this, seconds, std::move(fn));
}
TaskId Behaviour::invokeRepeating(double first, double interval, std::function<void()> fn) {
    return world_.scheduler().repeat(this, first, interval, std::move(fn));
}
TaskId Behaviour::everyFrame(std::function<bool()> fn) {
    return world_.scheduler().everyFrame(this, std::move(fn));
}
TaskId Behaviour::atEndOfFrame(std::function<void()> fn) {
    return world_.scheduler().endOfFrame(this, std::move(fn));
}
TaskId Behaviour::startCoroutine(Co co) {
    return world_.scheduler().start(this, std::move(co));
}
void Behaviour::stopTask(TaskId id) {
    world_.scheduler().cancel(id);
}
void Behaviour::stopAllTasks() {
    world_.scheduler().cancelAll(this);
}

void Behaviour::dontDestroyOnLoad() {
    persistent_ = true;
}

bool Behaviour::claimInstance(const std::type_info& type, void* object, bool persistent) {
    if (void* existing = world_.instanceOf(type); existing && existing != object) {
        destroySelf();
        return false;
    }
    world_.registerInstance(type, object, dynamic_cast<const void*>(this));
    if (persistent) dontDestroyOnLoad();
    return true;
}

void Behaviour::destroySelf() {
    destroyed_ = true;
}

void Behaviour::runActivation(bool shown) {
    if (destroyed_ && shown) return;
    if (shown && !shown_) {
        shown_ = true;
        if (!awoken_) {
            awoken_ = true;
            awake();
        }
        if (enabled_ && !destroyed_) onEnable();
    } else if (!shown && shown_) {
        shown_ = false;
        if (enabled_) onDisable();
    }
}

void Behaviour::runStartIfNeeded() {
    if (started_ || !isActiveAndEnabled() || !awoken_) return;
    started_ = true;
    start();
}

}  // namespace kw
