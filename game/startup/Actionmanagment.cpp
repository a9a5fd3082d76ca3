#include "game/startup/Actionmanagment.hpp"

#include <string>

#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/World.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(Actionmanagment);

void Actionmanagment::TempData_C(World& world, int amount) {
    world.shared<ActionmanagmentStatics>().Sikka.raise(amount);
}

void Actionmanagment::TempData_D(World& world, int amount) {
    world.log().write("<color=blue> Dimond Add=" + std::to_string(amount) + "</color>");
    world.shared<ActionmanagmentStatics>().Hera.raise(amount);
}

void Actionmanagment::start() {
    auto& statics = world().shared<ActionmanagmentStatics>();
    statics.Tada_C = 0;
    statics.Tada_D = 0;
}

}  // namespace kw
