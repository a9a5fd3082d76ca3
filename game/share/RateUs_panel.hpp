#pragma once
#include "game/engine/Behaviour.hpp"

namespace kw {

// The rating panel: a star slider whose value must reach 3 before the rate button opens
// the store page. Once the rate button has been used ("RateUs" = "Yes") the main menu
// stops offering the panel. The device back key hides it without storing anything.
// Views, looked up inside its own view: "slider" (slider), "Rateus_btn" (button).
class RateUs_panel : public Behaviour {
  public:
    static constexpr float kLowestRating = 3.0f;

    RateUs_panel(World& world, View* host, const nlohmann::json& params);

    View* slider = nullptr;
    View* Rateus_btn = nullptr;

    void Change_Slider_value();
    void RateUsBtn();

    void bind() override;
    void start() override;
    void update() override;
};

}  // namespace kw
