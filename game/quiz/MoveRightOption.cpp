#include "game/quiz/MoveRightOption.hpp"

#include <algorithm>
#include <cmath>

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
    slideTime = params.value("slideTime", kSlideTime);
    if (!(slideTime > 0)) slideTime = kSlideTime;
    width = params.value("width", kWidth);
    area = params.value("area", kArea);
    setEnabled(params.value("enabled", false));
}

MoveRightOption* MoveRightOption::On(View& view) {
    if (!view.screen()) return nullptr;
    for (const auto& b : view.screen()->behaviours())
        if (b->host() == &view && !b->destroyed())
            if (auto* slide = dynamic_cast<MoveRightOption*>(b.get())) return slide;
    return nullptr;
}

void MoveRightOption::Slide(bool right) {
    Rightside = right;
    stopped_ = false;
    target_ = outOfSight();
    const float from = host() ? host()->posX() : 0;
    speed = std::abs(*target_ - from) / slideTime;
    setEnabled(true);
}

void MoveRightOption::Halt() {
    target_.reset();
    setEnabled(false);
}

void MoveRightOption::update() {
    if (stopped_ || !host()) return;
    View& v = *host();
    const float dx = speed * static_cast<float>(world().deltaTime()) * (Rightside ? 1.0f : -1.0f);
    float x = v.posX() + dx;
    if (target_) {
        x = Rightside ? std::min(x, *target_) : std::max(x, *target_);
        stopped_ = x == *target_;
    } else {
        stopped_ = (Rightside && x > kRightEnd) || (!Rightside && x < kLeftEnd);
    }
    v.setPosition(x, v.posY());
}

}  // namespace kw
