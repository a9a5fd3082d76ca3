#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/engine/Behaviour.hpp"

namespace kw {

// The coin-claim effect: the coin (or diamond) pictures that are its children grow in,
// then fly to the wallet display ("Coins_Point" or "Dimond_Point") and vanish; it can
// also send the wallet update of the amount. Created from a template by the screen that
// pays, which sets the fields below before the effect's first frame:
//
//   View& fx = screen.instantiate("CoinsEffact", parent);
//   auto* claim = CailmCoinsEffact::On(fx);
//   claim->Coins = 200; claim->IsCoins = true; claim->SendData = true; claim->ctype = "spin";
//
// Design parameter: "ctype", the reason sent when the creator gives none.
class CailmCoinsEffact : public Behaviour {
  public:
    static constexpr double kGrowSeconds = 0.5;
    static constexpr double kPictureSeconds = 0.9;
    static constexpr double kFlySeconds = 1.0;

    CailmCoinsEffact(World& world, View* host, const nlohmann::json& params);

    // The behaviour on `view`, or nullptr.
    static CailmCoinsEffact* On(View& view);

    int Coins = 0;
    int Dimond = 0;
    bool IsCoins = false;
    bool IsDimonds = false;
    bool SendData = false;
    std::string ctype;
    View* Popup = nullptr;  // hidden at the end when shown
    View* pos = nullptr;    // the target
    std::vector<float> Speeds;
    bool moving() const { return moving_; }

    void start() override;
    void fixedUpdate() override;

  private:
    void end();

    std::vector<View*> pictures_;
    bool moving_ = false;
};

}  // namespace kw
