#pragma once
#include <cstdint>

#include "game/engine/Listeners.hpp"

namespace kw {

// The wallet events and the pending amounts of the current round, class-wide
// (`world.shared<ActionmanagmentStatics>()`). Actionmanagment (game/startup) raises the
// events and clears the amounts when its screen starts; the results of a round read them.
struct ActionmanagmentStatics {
    Listeners<int> Sikka;     // coin event: a coin amount was earned
    Listeners<int> Hera;      // diamond event: a diamond amount was earned
    std::int32_t Tada_C = 0;  // pending coins of the round (paid by the results, doubled by "2x")
    std::int32_t Tada_D = 0;  // pending diamonds
};

}  // namespace kw
