#pragma once
#include <memory>
#include <string>

#include "game/engine/Listeners.hpp"
#include "game/engine/World.hpp"

namespace kw {

// A running game on one platform: builds the World, opens the start screen, drives
// frames, and restarts with a fresh World (only the settings store carries over).
class GameApp {
  public:
    static constexpr const char* kStartScreen = "Start";

    GameApp(const platform::Platform& platform, GameConfig config);
    ~GameApp();

    // Opens the start screen on a fresh World.
    void start();
    // One frame. A restart asked for during the previous frame happens first.
    void tick(double dt);
    // Asks for a restart at the next frame (safe to call from inside a frame).
    void requestRestart() { restartPending_ = true; }
    bool restartPending() const { return restartPending_; }

    World& world() { return *world_; }
    // Raised with each new World, before its start screen loads (front ends bind here).
    Listeners<World&> onWorldCreated;

  private:
    platform::Platform platform_;
    GameConfig config_;
    std::unique_ptr<World> world_;
    bool restartPending_ = false;
};

}  // namespace kw
