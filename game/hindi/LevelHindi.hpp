#pragma once
#include "game/engine/Behaviour.hpp"

namespace kw {

// Plays the animation of the chosen language each time its view is shown:
// "hindi_namequreka" in Hindi, "namequrecka" otherwise. The animated view is its own,
// or the one named by the design parameter "animator".
class LevelHindi : public Behaviour {
  public:
    LevelHindi(World& world, View* host, const nlohmann::json& params);

    View* animator = nullptr;

    void bind() override;
    void onEnable() override;
};

}  // namespace kw
