#pragma once
#include "game/engine/Behaviour.hpp"
#include "game/model/WalletEvents.hpp"

namespace kw {

// Raises the wallet events; as a screen behaviour it clears the pending amounts when
// its screen starts.
class Actionmanagment : public Behaviour {
  public:
    using Behaviour::Behaviour;

    // Raises the coin event with `amount`.
    static void TempData_C(World& world, int amount);
    // Logs the amount, then raises the diamond event with it.
    static void TempData_D(World& world, int amount);

    void start() override;
};

}  // namespace kw
