#include "game/quiz/MoveRightOption.hpp"

#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/Screen.hpp"
#include "game/engine/View.hpp"
#include "game/engine/World.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(MoveRightOption);

namespace {
constexpr float kRightEnd = 1500;
constexpr float kLeftEnd = -500;
}  // namespace

MoveRightOption::MoveRightOption(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params) {
    speed = params.value("speed", 0.0f);
    Rightside = params.value("Rightside", false);
    setEnabled(params.value("enabled", false));
}

MoveRightOption* MoveRightOption::On(View& view) {
    if (!view.screen()) return nullptr;
    for (const auto& b : view.screen()->behaviours())
        if (b->host() == &view && !b->destroyed())
            if (auto* slide = dynamic_cast<MoveRightOption*>(b.get())) return slide;
    return nullptr;
}

void MoveRightOption::Slide(float newSpeed, bool right) {
    speed = newSpeed;
    Rightside = right;
    stopped_ = false;
    setEnabled(true);
}

void MoveRightOption::Halt() {
    setEnabled(false);
}

void MoveRightOption::update() {
    if (stopped_ || !host()) return;
    View& v = *host();
    const float dx = speed * static_cast<float>(world().deltaTime()) * (Rightside ? 1.0f : -1.0f);
    v.setPosition(v.posX() + dx, v.posY());
    if ((Rightside && v.posX() > kRightEnd) || (!Rightside && v.posX() < kLeftEnd)) stopped_ = true;
}

}  // namespace kw
