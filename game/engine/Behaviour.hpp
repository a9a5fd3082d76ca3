#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <typeinfo>
#include <utility>

#include "game/engine/Scheduler.hpp"

namespace kw {

class Screen;
class View;
class World;

// A controller or small behaviour living on a view of a screen. Its life follows the
// view: awake the first time the view is shown (or at load when it is), onEnable and
// onDisable as it is shown and hidden, start before its first frame, update every
// frame and fixedUpdate every fixed step while shown. Its tasks end with it.
class Behaviour {
  public:
    Behaviour(World& world, View* host, const nlohmann::json& params);
    virtual ~Behaviour();
    Behaviour(const Behaviour&) = delete;
    Behaviour& operator=(const Behaviour&) = delete;

    // Looks up the views this behaviour needs. Runs at screen load for every behaviour,
    // shown or not; a missing view throws MissingView.
    virtual void bind() {}
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    World& world() const { return world_; }
    View* host() const { return host_; }
    Screen& screen() const;  // the screen it was loaded on
    const nlohmann::json& params() const { return params_; }
    const std::string& typeName() const { return typeName_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Tasks of this object.
    TaskId invoke(double seconds, std::function<void()> fn);
    TaskId invokeRepeating(double first, double interval, std::function<void()> fn);
    TaskId everyFrame(std::function<bool()> fn);
    TaskId atEndOfFrame(std::function<void()> fn);
    TaskId startCoroutine(Co co);
    void stopTask(TaskId id);
    void stopAllTasks();

    // Keeps this behaviour alive across screen changes.
    void dontDestroyOnLoad();

    // The start of a single instance's awake (the services that live for the whole run,
    // and screen controllers that allow one copy): when another `Self` is registered
    // already, this copy removes itself and false comes back; otherwise this object
    // becomes `world().instance<Self>()` and, kept for the run, survives screen changes.
    //
    //   void AudioManager::awake() {
    //       if (!keepOnlyInstance(this)) return;
    //       ...
    enum class Keep { ForTheRun, OnItsScreen };
    template <class Self>
    bool keepOnlyInstance(Self* self, Keep keep = Keep::ForTheRun) {
        return claimInstance(typeid(Self), static_cast<void*>(self), keep == Keep::ForTheRun);
    }

    // `fn` wrapped for a caller outside this behaviour's own tasks (a download, an SDK or
    // platform callback, a posted event): the wrapper calls `fn` with its arguments while
    // this behaviour exists and does nothing once it has been destroyed. Wrap on the
    // frame loop; the wrapper may be copied and called anywhere after that.
    //
    //   http->getImage(url, whileAlive([this](std::optional<platform::Image> p) { ... }));
    template <class Fn>
    auto whileAlive(Fn fn) const {
        return [life = lifetime(), fn = std::move(fn)](auto&&... args) {
            if (!life.expired()) fn(std::forward<decltype(args)>(args)...);
        };
    }
    // A token that expires when this behaviour is destroyed, for code that keeps the
    // check itself.
    std::weak_ptr<const void> lifetime() const { return life_; }
    bool persistent() const { return persistent_; }
    // Removes this behaviour at the end of the frame.
    void destroySelf();
    bool destroyed() const { return destroyed_; }

    // Lifecycle driving (used by Screen and World).
    void setTypeName(std::string name) { typeName_ = std::move(name); }
    void setScreen(Screen* screen) { screen_ = screen; }
    void detachHost() { host_ = nullptr; }
    void runActivation(bool shown);
    void runStartIfNeeded();
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    void markDestroyed() { destroyed_ = true; }
    // The address of the whole object (set by whoever creates it; see World::identityOf).
    void setIdentity(const void* identity) { identity_ = identity; }

  private:
    bool claimInstance(const std::type_info& type, void* object, bool persistent);

    World& world_;
    View* host_;
    Screen* screen_ = nullptr;
    nlohmann::json params_;
    std::string typeName_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool shown_ = false;
    bool persistent_ = false;
    bool destroyed_ = false;
    const void* identity_ = nullptr;
    std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
};

}  // namespace kw
