#pragma once
#include <cstdint>

#include "game/engine/Behaviour.hpp"
#include "game/engine/Listeners.hpp"

namespace kw {

// The wallet events and the pending amounts of the current round, class-wide
// (`world.shared<ActionmanagmentStatics>()`).
struct ActionmanagmentStatics {
    Listeners<int> Sikka;     // coin event: a coin amount was earned
    Listeners<int> Hera;      // diamond event: a diamond amount was earned
    std::int32_t Tada_C = 0;  // pending coins of the round (paid by the results, doubled by "2x")
    std::int32_t Tada_D = 0;  // pending diamonds
};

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
