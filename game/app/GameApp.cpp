#include "game/app/GameApp.hpp"

namespace kw {

GameApp::GameApp(const platform::Platform& platform, GameConfig config)
    : platform_(platform), config_(std::move(config)) {}

GameApp::~GameApp() = default;

void GameApp::start() {
    restartPending_ = false;
    world_.reset();
    world_ = std::make_unique<World>(platform_, config_);
    onWorldCreated.raise(*world_);
    world_->loadScreen(kStartScreen);
}

void GameApp::tick(double dt) {
    if (restartPending_ || !world_) start();
    world_->tick(dt);
}

}  // namespace kw
