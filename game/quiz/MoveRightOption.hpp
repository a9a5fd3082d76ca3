#pragma once
#include <nlohmann/json.hpp>
#include <optional>

#include "game/engine/Behaviour.hpp"

namespace kw {

// Slides its view out of sight sideways, to the right (Rightside) or to the left.
//
// Enabled by the design, it moves by `speed` x the frame time and stops for good once x
// passes 1500 (right) or -500 (left). Started by Slide() (the fifty-fifty's removed
// options), it takes the time instead: the whole view has left the visible area after
// `slideTime` seconds and stops there. Positions are the view's centre in design pixels;
// the visible area runs from 0 to `area`, and the view is `width` wide.
//
// Design parameters: "speed" (default 0), "Rightside" (default false), "enabled"
// (default false), "slideTime" (seconds, default 0.4), "width" (default 984), "area"
// (default 1080).
class MoveRightOption : public Behaviour {
  public:
    static constexpr float kSlideTime = 0.4f;
    static constexpr float kWidth = 984;
    static constexpr float kArea = 1080;

    MoveRightOption(World& world, View* host, const nlohmann::json& params);

    float speed = 0;  // design pixels per second
    bool Rightside = false;
    float slideTime = kSlideTime;
    float width = kWidth;
    float area = kArea;

    // The behaviour on `view`, or nullptr.
    static MoveRightOption* On(View& view);
    // Slides the view out of the visible area within slideTime, to the right or the left.
    void Slide(bool right);
    // Stops any movement (the row can slide again later).
    void Halt();
    bool stopped() const { return stopped_; }
    // Where a Slide() ends: the view's centre once the whole view is out of the visible area.
    float outOfSight() const { return Rightside ? area + width / 2 : -width / 2; }

    void update() override;

  private:
    bool stopped_ = false;
    std::optional<float> target_;  // where a Slide() stops
};

}  // namespace kw
