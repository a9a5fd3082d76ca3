#include "game/quiz/DecorBehaviours.hpp"

#include <cmath>

#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/Coroutine.hpp"
#include "game/engine/Scheduler.hpp"
#include "game/engine/Screen.hpp"
#include "game/engine/View.hpp"
#include "game/engine/World.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(BGScrolle);
KW_REGISTER_BEHAVIOUR(Rotate);
KW_REGISTER_BEHAVIOUR(StarAnimation);
KW_REGISTER_BEHAVIOUR(SrolleEffect);
KW_REGISTER_BEHAVIOUR(DeActiveAndDestroy);
KW_REGISTER_BEHAVIOUR(BackPressToDeActive);
KW_REGISTER_BEHAVIOUR(LineManager);

namespace {

constexpr float kStep = static_cast<float>(Scheduler::kFixedStep);

float moveTowards(float value, float target, float maxDelta) {
    if (std::fabs(target - value) <= maxDelta) return target;
    return value + (target > value ? maxDelta : -maxDelta);
}

Co starLoop(World& world, View* view) {
    while (true) {
        co_await Wait{static_cast<double>(world.random().range(2, 5))};
        view->play("Star");
    }
}

}  // namespace

BGScrolle::BGScrolle(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params), scrollSpeed(params.value("scrollSpeed", 0.0f)) {}

void BGScrolle::fixedUpdate() {
    offset += kStep * scrollSpeed;
    host()->setValueWithoutNotify(offset);
}

Rotate::Rotate(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params) {
    if (auto it = params.find("vector3"); it != params.end() && it->is_array() && it->size() == 3)
        for (std::size_t i = 0; i < 3; ++i) vector3[i] = (*it)[i].get<float>();
}

void Rotate::fixedUpdate() {
    host()->setRotation(host()->rotation() + vector3[2] * kStep);
}

void StarAnimation::start() {
    startCoroutine(starLoop(world(), host()));
}

void SrolleEffect::start() {
    IsCan = true;
    const View* content = host()->child(0);
    Speed = content ? static_cast<float>(content->children().size()) / 100.0f : 0.0f;
}

void SrolleEffect::fixedUpdate() {
    if (!IsCan || Speed == 0) return;
    float position = host()->value();
    if (flag) {
        position += Speed * kStep;
        if (position > 1) flag = false;
    } else {
        position -= Speed * kStep;
        if (position < 0) flag = true;
    }
    host()->setValueWithoutNotify(position);
}

void DeActiveAndDestroy::bind() {
    host()->onClipEvent.add([this](const std::string& event) {
        if (event == "Desable") Desable();
        if (event == "Destroy") Destroy();
    });
}

void DeActiveAndDestroy::Desable() {
    host()->setActive(false);
}

void DeActiveAndDestroy::Destroy() {
    screen().destroy(*host());
}

void BackPressToDeActive::update() {
    if (world().backReleased()) host()->setActive(false);
}

LineManager::LineManager(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params),
      speed(params.value("speed", 0.0f)),
      isline(params.value("isline", false)) {}

void LineManager::update() {
    View& v = *host();
    const float dt = static_cast<float>(world().deltaTime());
    if (!isline) v.setRotation(v.rotation() + 45.0f * dt);
    const float targetX = issmall ? 0.0f : 1.0f;
    const float targetY = issmall && !isline ? 0.0f : 1.0f;
    v.setScale(moveTowards(v.scaleX(), targetX, speed * dt),
               moveTowards(v.scaleY(), targetY, speed * dt));
    if (v.scaleX() == targetX) issmall = !issmall;
}

}  // namespace kw
