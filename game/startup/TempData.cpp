#include "game/startup/TempData.hpp"

#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/World.hpp"
#include "game/startup/Actionmanagment.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(TempData);

TempData::~TempData() {
    unsubscribe();
}

void TempData::Data_c(int v) {
    world().shared<ActionmanagmentStatics>().Tada_C = v;
}

void TempData::Data_d(int v) {
    world().shared<ActionmanagmentStatics>().Tada_D += v;
}

void TempData::onEnable() {
    auto& statics = world().shared<ActionmanagmentStatics>();
    unsubscribe();
    coinListener_ = statics.Sikka.add([this](int v) { Data_c(v); });
    dimondListener_ = statics.Hera.add([this](int v) { Data_d(v); });
}

void TempData::onDisable() {
    unsubscribe();
}

void TempData::unsubscribe() {
    auto& statics = world().shared<ActionmanagmentStatics>();
    if (coinListener_) statics.Sikka.remove(coinListener_);
    if (dimondListener_) statics.Hera.remove(dimondListener_);
    coinListener_ = dimondListener_ = 0;
}

}  // namespace kw
