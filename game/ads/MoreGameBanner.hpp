#pragma once
#include <nlohmann/json.hpp>

#include "game/engine/Behaviour.hpp"

namespace kw {

// An element that asks for the partner banner list ("reqMoreList") when it starts; the
// answer shows the banner panel with the list. A design places it where the list should come
// up by itself (the main menu's "More Games" entry asks through the shell instead).
class MoreGameBanner : public Behaviour {
  public:
    using Behaviour::Behaviour;
    void start() override;
};

}  // namespace kw
