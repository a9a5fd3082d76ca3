#pragma once
#include "game/engine/Behaviour.hpp"
#include "game/engine/Listeners.hpp"

namespace kw {

// Listens to the wallet events while shown: a coin event sets the pending coins, a
// diamond event adds to the pending diamonds.
class TempData : public Behaviour {
  public:
    using Behaviour::Behaviour;
    ~TempData() override;

    void Data_c(int v);
    void Data_d(int v);

    void onEnable() override;
    void onDisable() override;

  private:
    void unsubscribe();

    Listeners<int>::Id coinListener_ = 0;
    Listeners<int>::Id dimondListener_ = 0;
};

}  // namespace kw
