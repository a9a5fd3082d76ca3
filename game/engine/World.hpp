#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "game/engine/Behaviour.hpp"
#include "game/engine/GameConfig.hpp"
#include "game/engine/Log.hpp"
#include "game/engine/Scheduler.hpp"
#include "game/engine/Screen.hpp"
#include "game/platform/Platform.hpp"

namespace kw {

// Everything one run of the game holds: the platform, the frame loop, the shown
// screen, the services that outlive screens, and the class-wide state of the game's
// classes. A test builds a fresh World per case, so no state leaks between cases.
class World {
  public:
    World(const platform::Platform& platform, GameConfig config = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    const platform::Platform& platform() const { return platform_; }
    const GameConfig& config() const { return config_; }
    Scheduler& scheduler() { return scheduler_; }
    Log& log() { return log_; }

    // Shortcuts to the platform facilities.
    platform::SettingsStore& settings() const { return *platform_.settings; }
    platform::Device& device() const { return *platform_.device; }
    platform::Random& random() const { return *platform_.random; }

    // One frame: queued platform events, fixed steps of 0.02 s, behaviour updates,
    // frame tasks, due timers, animation clips, end-of-frame tasks, then a pending
    // screen change.
    void tick(double dt);
    double time() const { return scheduler_.time(); }
    double deltaTime() const { return scheduler_.deltaTime(); }
    // How far the frame has gone into the next fixed step (0 up to 1): a view moved by
    // fixed steps may be drawn this far ahead for a smooth motion at the display rate.
    double fixedStepFraction() const { return fixedAccumulator_ / Scheduler::kFixedStep; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale; }

    // Screens. loadScreen() takes effect at the end of the current frame, or of the next
    // one when asked for between frames (input); only the first screen opens at once.
    // The old screen's behaviours end, persistent ones stay. A screen that has no design
    // is not loaded: the change is logged as an error and the shown screen stays (only
    // the first screen, with nothing to stay on, throws ScreenLoadError).
    void loadScreen(const std::string& name);
    void loadScreenNow(const std::string& name);
    Screen* screen() const { return screen_.get(); }
    const std::string& screenName() const;
    const std::string& pendingScreen() const { return pendingScreen_; }
    // Raised after a screen has been loaded and its behaviours awoken.
    Listeners<Screen&> onScreenLoaded;
    // Reads and parses assets/screens/<name>.json.
    nlohmann::json screenDesign(const std::string& name) const;
    // Whether the screen has a design to load (assets/screens/<name>.json exists).
    bool hasScreen(const std::string& name) const;

    // Behaviours that survive screen changes (moved here by dontDestroyOnLoad).
    void keep(Behaviour& behaviour);
    const std::vector<std::unique_ptr<Behaviour>>& kept() const { return kept_; }

    // The device back key, released in this frame (front end input).
    void pressBack() { backReleased_ = true; }
    bool backReleased() const { return backReleased_; }

    // Class-wide state of a class, created on first use and kept for the whole run.
    template <class T>
    T& shared() {
        auto& slot = shared_[std::type_index(typeid(T))];
        if (!slot)
            slot = std::shared_ptr<void>(new T(), [](void* p) { delete static_cast<T*>(p); });
        return *static_cast<T*>(slot.get());
    }

    // The single registered instance of a class (its `inst` / `Inst` / `Instance`).
    // T may be an interface the object implements: the registration is forgotten when
    // the object itself is destroyed, whichever of its bases it was registered as.
    template <class T>
    T* instance() const {
        return static_cast<T*>(instanceOf(typeid(T)));
    }
    template <class T>
    void setInstance(T* object) {
        registerInstance(typeid(T), object, identityOf(object));
    }
    // The same by type: `object` is the pointer as the registered type, `identity` the
    // address of the whole object.
    void* instanceOf(std::type_index type) const {
        auto it = instances_.find(type);
        return it == instances_.end() ? nullptr : it->second.object;
    }
    void registerInstance(std::type_index type, void* object, const void* identity) {
        instances_[type] = {object, identity};
    }
    // Clears the instance only if it is still `object`.
    template <class T>
    void clearInstance(T* object) {
        auto it = instances_.find(std::type_index(typeid(T)));
        if (it != instances_.end() && it->second.object == static_cast<void*>(object))
            instances_.erase(it);
    }

    // Called by Behaviour when it is destroyed: forgets it wherever it is registered.
    // `identity` is the address of the whole object (see identityOf).
    void forget(const void* identity);

    // The address of the whole object behind a pointer to any of its bases.
    template <class T>
    static const void* identityOf(T* object) {
        if constexpr (std::is_polymorphic_v<T>)
            return object ? dynamic_cast<const void*>(object) : nullptr;
        else
            return object;
    }

  private:
    void applyScreenChange();
    void forEachBehaviour(const std::function<void(Behaviour&)>& fn);

    platform::Platform platform_;
    GameConfig config_;
    Scheduler scheduler_;
    Log log_;
    std::unique_ptr<Screen> screen_;
    std::vector<std::unique_ptr<Behaviour>> kept_;
    std::string pendingScreen_;
    std::map<std::type_index, std::shared_ptr<void>> shared_;
    struct Registered {
        void* object;
        const void* identity;
    };
    std::map<std::type_index, Registered> instances_;
    float timeScale_ = 1;
    double fixedAccumulator_ = 0;
    bool inFrame_ = false;
    bool backReleased_ = false;
};

}  // namespace kw
