#include "game/quiz/MapAnimation.hpp"

#include <string>

#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/Screen.hpp"
#include "game/engine/View.hpp"
#include "game/engine/World.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(MapAnimation);

MapAnimation::MapAnimation(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params) {}

void MapAnimation::bind() {
    pins_.clear();
    const auto it = params().find("pins");
    if (it == params().end() || !it->is_array()) return;
    for (const auto& spec : *it) {
        if (!spec.is_object()) continue;
        Pin pin;
        pin.view = &screen().view(spec.value("view", ""));
        if (auto pictures = spec.find("pictures"); pictures != spec.end() && pictures->is_array())
            for (const auto& path : *pictures)
                if (path.is_string()) pin.pictures.push_back({"asset:" + path.get<std::string>()});
        pins_.push_back(std::move(pin));
    }
}

void MapAnimation::start() {
    for (Pin& pin : pins_) {
        if (!pin.pictures.empty())
            pin.view->setImage(pin.pictures[static_cast<std::size_t>(
                world().random().range(0, static_cast<int>(pin.pictures.size())))]);
        pin.mark = world().random().range(0, 5);
    }
}

void MapAnimation::update() {
    invoke(world().random().range(0.5f, 1.0f), [this] { CheckPins(); });
}

void MapAnimation::CheckPins() {
    for (Pin& pin : pins_) {
        const float x = pin.view->posX();
        if (pin.mark == 1 && x < world().random().range(-2.5f, 2.5f)) pin.view->setActive(true);
        if (x < -3 || x > 4) pin.view->setActive(false);
    }
}

}  // namespace kw
