#pragma once
#include "game/engine/Behaviour.hpp"

namespace kw {

// Shows its no-connection notice at every fixed step while the device has no network
// and hides it otherwise. Design parameter: "Popup" (the notice's view name).
class NetChecker : public Behaviour {
  public:
    using Behaviour::Behaviour;

    View* Popup = nullptr;

    void bind() override;
    void fixedUpdate() override;
};

}  // namespace kw
