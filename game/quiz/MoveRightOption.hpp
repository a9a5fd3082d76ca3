#pragma once
#include <nlohmann/json.hpp>

#include "game/engine/Behaviour.hpp"

namespace kw {

// Slides its view out of sight: every frame it moves by speed x frame time to the right
// (Rightside) or to the left, and stops for good once x passes 1500 (right) or -500
// (left). Starts disabled unless the design says "enabled": true.
//
// Design parameters: "speed" (default 0), "Rightside" (default false), "enabled".
class MoveRightOption : public Behaviour {
  public:
    MoveRightOption(World& world, View* host, const nlohmann::json& params);

    float speed = 0;
    bool Rightside = false;

    // The behaviour on `view`, or nullptr.
    static MoveRightOption* On(View& view);
    // Starts a slide-away with these settings.
    void Slide(float newSpeed, bool right);
    // Stops any movement (the row can slide again later).
    void Halt();
    bool stopped() const { return stopped_; }

    void update() override;

  private:
    bool stopped_ = false;
};

}  // namespace kw
