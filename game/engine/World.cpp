#include "game/engine/World.hpp"

#include <stdexcept>

#include "game/engine/ScreenLoader.hpp"

namespace kw {

World::World(const platform::Platform& platform, GameConfig config)
    : platform_(platform), config_(std::move(config)), log_(platform.log) {}

World::~World() {
    // Behaviours end before the state they may read in their last steps.
    screen_.reset();
    kept_.clear();
    instances_.clear();
}

const std::string& World::screenName() const {
    static const std::string none;
    return screen_ ? screen_->name() : none;
}

void World::forEachBehaviour(const std::function<void(Behaviour&)>& fn) {
    // Copies: a step may add behaviours (templates) or change the screen's list.
    std::vector<Behaviour*> all;
    for (auto& b : kept_) all.push_back(b.get());
    if (screen_)
        for (auto& b : screen_->behaviours()) all.push_back(b.get());
    for (Behaviour* b : all)
        if (!b->destroyed()) fn(*b);
}

void World::tick(double dt) {
    if (dt < 0) dt = 0;
    inFrame_ = true;
    if (platform_.events) platform_.events->drain();

    const double scaled = dt * timeScale_;
    scheduler_.beginFrame(scaled, dt);

    fixedAccumulator_ += scaled;
    while (fixedAccumulator_ + 1e-9 >= Scheduler::kFixedStep) {
        fixedAccumulator_ -= Scheduler::kFixedStep;
        forEachBehaviour([](Behaviour& b) {
            if (b.isActiveAndEnabled() && b.started()) b.fixedUpdate();
        });
        scheduler_.runFixedStep();
    }

    forEachBehaviour([](Behaviour& b) { b.runStartIfNeeded(); });
    forEachBehaviour([](Behaviour& b) {
        if (b.isActiveAndEnabled() && b.started()) b.update();
    });
    scheduler_.runFrameTasks();
    scheduler_.runTimers();

    if (screen_) {
        std::function<void(View&)> advance = [&](View& v) {
            if (!v.activeSelf()) return;
            if (!v.playingClip().empty()) v.advanceClip(scaled);
            for (std::size_t i = 0; i < v.children().size(); ++i) advance(*v.children()[i]);
        };
        advance(screen_->root());
    }

    scheduler_.runEndOfFrame();
    backReleased_ = false;

    if (screen_) screen_->flushDestroyed();
    for (auto& b : kept_)
        if (b->destroyed()) {
            b->runActivation(false);
            if (b->awoken()) b->onDestroy();
        }
    std::erase_if(kept_, [](const std::unique_ptr<Behaviour>& b) { return b->destroyed(); });

    inFrame_ = false;
    if (!pendingScreen_.empty()) applyScreenChange();
}

nlohmann::json World::screenDesign(const std::string& name) const {
    if (!platform_.assets) throw ScreenLoadError("no assets to load screen \"" + name + "\" from");
    auto text = platform_.assets->readText("screens/" + name + ".json");
    if (!text) throw ScreenLoadError("no design for screen \"" + name + "\"");
    try {
        return nlohmann::json::parse(*text);
    } catch (const nlohmann::json::exception& e) {
        throw ScreenLoadError("screen \"" + name + "\": " + e.what());
    }
}

bool World::hasScreen(const std::string& name) const {
    return platform_.assets && platform_.assets->exists("screens/" + name + ".json");
}

void World::loadScreen(const std::string& name) {
    pendingScreen_ = name;
    // The first screen opens at once; later changes happen at the end of a frame, even
    // when asked for by input between frames, so the asking screen finishes its frame.
    if (!screen_ && !inFrame_) applyScreenChange();
}

void World::loadScreenNow(const std::string& name) {
    pendingScreen_ = name;
    applyScreenChange();
}

void World::keep(Behaviour& behaviour) {
    behaviour.dontDestroyOnLoad();
}

void World::applyScreenChange() {
    const std::string name = std::move(pendingScreen_);
    pendingScreen_.clear();
    if (screen_ && !hasScreen(name)) {
        // A screen still to be built: the player stays where they are.
        log_.write("<color=red>Screen \"" + name + "\" has no design and cannot be loaded; \"" +
                   screen_->name() + "\" stays shown</color>");
        return;
    }
    auto design = screenDesign(name);

    if (screen_) {
        std::vector<Behaviour*> leaving;
        for (auto& b : screen_->behaviours()) leaving.push_back(b.get());
        for (Behaviour* b : leaving) {
            if (b->persistent() && !b->destroyed()) {
                auto owned = screen_->release(*b);
                owned->detachHost();
                kept_.push_back(std::move(owned));
            }
        }
        for (auto& b : screen_->behaviours()) {
            b->runActivation(false);
            if (b->awoken()) b->onDestroy();
            b->markDestroyed();
        }
        screen_.reset();
    }

    screen_ = ScreenLoader::build(*this, name, design);
    std::vector<Behaviour*> fresh;
    for (auto& b : screen_->behaviours()) fresh.push_back(b.get());
    for (Behaviour* b : fresh) b->bind();
    for (Behaviour* b : fresh)
        if (!b->host() || b->host()->activeInHierarchy()) b->runActivation(true);
    onScreenLoaded.raise(*screen_);
}

void World::forget(const void* identity) {
    for (auto it = instances_.begin(); it != instances_.end();) {
        if (it->second.identity == identity)
            it = instances_.erase(it);
        else
            ++it;
    }
}

}  // namespace kw
