#include "sim/SimGame.hpp"

#include "game/app/GameApp.hpp"
#include "sim/SimFailure.hpp"

namespace kw::sim {

SimGame::SimGame(GameConfig config) : config_(std::move(config)) {
    platform_.bridge.setRestartHook([this] { restartRequested_ = true; });
    newWorld();
}

SimGame::~SimGame() {
    world_.reset();
    platform_.bridge.setRestartHook(nullptr);
}

void SimGame::newWorld() {
    world_.reset();
    platform_.newRun();
    world_ = std::make_unique<World>(platform_.platform(), config_);
}

void SimGame::restart() {
    restartRequested_ = false;
    ++restarts_;
    newWorld();
}

void SimGame::launch() {
    restart();
    world_->loadScreen(GameApp::kStartScreen);
}

void SimGame::loadScreen(const std::string& name) {
    world_->loadScreenNow(name);
}

void SimGame::frame(double dt) {
    if (restartRequested_) launch();
    if (dt < 0) dt = 0;
    platform_.clock().advance(dt);
    world_->tick(dt);
}

void SimGame::advance(double seconds, double dt) {
    if (dt <= 0) throw SimFailure("advance() needs a positive frame time");
    double left = seconds;
    while (left > 1e-9) {
        const double step = left < dt ? left : dt;
        frame(step);
        left -= step;
    }
}

bool SimGame::runUntil(const std::function<bool()>& done, double maxSeconds, double dt) {
    if (dt <= 0) throw SimFailure("runUntil() needs a positive frame time");
    double spent = 0;
    while (!done()) {
        if (spent >= maxSeconds - 1e-9) return false;
        frame(dt);
        spent += dt;
    }
    return true;
}

Screen& SimGame::screen() const {
    if (!world_->screen()) throw SimFailure("no screen is shown");
    return *world_->screen();
}

bool SimGame::exists(const std::string& viewName) const {
    return world_->screen() && world_->screen()->find(viewName);
}

View& SimGame::view(const std::string& viewName) const {
    Screen& s = screen();
    View* v = s.find(viewName);
    if (!v) throw SimFailure("no view \"" + viewName + "\" on screen \"" + s.name() + "\"");
    return *v;
}

bool SimGame::shown(const std::string& viewName) const {
    return view(viewName).activeInHierarchy();
}

const std::string& SimGame::text(const std::string& viewName) const {
    return view(viewName).text();
}

View& SimGame::usable(const std::string& viewName, const char* action) const {
    View& v = view(viewName);
    const std::string where = "\"" + viewName + "\" on screen \"" + screen().name() + "\"";
    if (!v.activeInHierarchy())
        throw SimFailure(std::string("cannot ") + action + " " + where + ": it is not shown");
    if (!v.interactable())
        throw SimFailure(std::string("cannot ") + action + " " + where +
                         ": it is not interactable");
    return v;
}

void SimGame::click(const std::string& viewName) {
    View& v = usable(viewName, "click");
    if (!v.click()) throw SimFailure("the click on \"" + viewName + "\" was refused");
}

void SimGame::typeText(const std::string& viewName, const std::string& text) {
    usable(viewName, "type into").typeText(text);
}

void SimGame::endEdit(const std::string& viewName) {
    usable(viewName, "end editing").endEdit();
}

}  // namespace kw::sim
