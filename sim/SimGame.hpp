#pragma once
#include <functional>
#include <memory>
#include <string>

#include "game/engine/GameConfig.hpp"
#include "game/engine/World.hpp"
#include "sim/SimPlatform.hpp"

namespace kw::sim {

// A game on the simulated platform for tests: a SimPlatform, a World on it, and the
// frame loop on virtual time. Input goes to views of the shown screen by name; a view
// that is missing, hidden or not interactable stops the test with SimFailure. Input
// takes effect at once; its consequences on later frames need frame() or advance().
class SimGame {
  public:
    static constexpr double kFrame = 1.0 / 60.0;

    explicit SimGame(GameConfig config = {});
    ~SimGame();
    SimGame(const SimGame&) = delete;
    SimGame& operator=(const SimGame&) = delete;

    SimPlatform& platform() { return platform_; }
    World& world() { return *world_; }
    const GameConfig& config() const { return config_; }

    // A fresh World on the same platform with no screen loaded (an app restart: the
    // settings store and the scripts of the fakes stay, the old run's callbacks go).
    void restart();
    // A fresh World showing the start screen, as the app starts.
    void launch();
    // Shows a screen at once (outside a frame).
    void loadScreen(const std::string& name);
    const std::string& screenName() const { return world_->screenName(); }

    // Frames. A restart that the game asked for (through the native bridge) happens at
    // the start of the next frame, with the start screen.
    void frame(double dt = kFrame);
    // Runs frames until `seconds` of virtual time have passed (the last frame may be short).
    void advance(double seconds, double dt = kFrame);
    // Runs frames until `done` holds (checked before each frame) or `maxSeconds` passed;
    // returns whether it held.
    [[nodiscard]] bool runUntil(const std::function<bool()>& done, double maxSeconds = 60,
                                double dt = kFrame);
    // Virtual time since the game was created, over every restart.
    double now() { return platform_.clock().now(); }
    int restarts() const { return restarts_; }

    // Views of the shown screen; every one but exists() throws SimFailure when it is missing.
    bool exists(const std::string& viewName) const;
    View& view(const std::string& viewName) const;
    // Whether the view is shown (it and its ancestors active).
    bool shown(const std::string& viewName) const;
    const std::string& text(const std::string& viewName) const;
    void click(const std::string& viewName);
    // Types into an input view as the player would (raises onTextChanged).
    void typeText(const std::string& viewName, const std::string& text);
    void endEdit(const std::string& viewName);
    // The device back key, seen by the next frame.
    void back() { world_->pressBack(); }

    // Game log lines (after scrubbing), oldest first.
    bool logged(const std::string& fragment) const { return world_->log().contains(fragment); }

  private:
    void newWorld();
    Screen& screen() const;
    View& usable(const std::string& viewName, const char* action) const;

    GameConfig config_;
    SimPlatform platform_;
    std::unique_ptr<World> world_;
    bool restartRequested_ = false;
    int restarts_ = 0;
};

}  // namespace kw::sim
