#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/engine/Behaviour.hpp"
#include "game/net/AnswerTargets.hpp"

namespace kw {

// The coin shop's exchange: a short list of offers, each trading diamonds for coins
// (keywords "DimondPackge" and "CoinsPackge", entry i of both lists being offer i). Online the
// server carries the trade out ("reqCoinPurchase"); offline the device does, on the stored
// wallet ("Coin", "Diamond"). Single instance `CoinsShop::inst(world)` while its screen is
// shown (and the server link's CoinShop).
//
// It sits on the shop's panel and reads the offers each time the panel opens. Views, looked
// up on the screen: "Confarm_Popup" with "Dimond_txt_comferm_pop", "Coins_txt_comferm_pop"
// (texts) and its confirm button "ClaimBtn"; "DonthaveEnough_Popup".
// Design parameters:
//   "offers":      [{"button": "<view>", "coins": "<text>", "diamonds": "<text>"}, ...], one
//                  per offer view; offers the keyword lists do not reach are hidden
//   "ClaimEffact": the template of the coin-claim effect played when a trade ends
//   "RewardAds":   the rewarded-ad button (usable when the account may watch videos)
//   "scrollbar":   the shop's scroll view (moved to the top on opening)
class CoinsShop : public Behaviour, public CoinShop {
  public:
    static constexpr const char* kBuyCoin = "BuyCoin";

    CoinsShop(World& world, View* host, const nlohmann::json& params);
    ~CoinsShop() override;

    static CoinsShop* inst(World& world);

    struct Offer {
        View* button = nullptr;
        View* coins = nullptr;
        View* diamonds = nullptr;
    };

    std::vector<int> DimondPackge, CoinsPackge;
    // The offer awaiting confirmation.
    int coins = 0;
    int dimond = 0;
    std::vector<Offer> CoinPackges;
    View* Confarm_Popup = nullptr;
    View* Dimond_txt_comferm_pop = nullptr;
    View* Coins_txt_comferm_pop = nullptr;
    View* ClaimBtn = nullptr;
    View* DonthaveEnough_Popup = nullptr;
    View* RewardAds = nullptr;
    View* scrollbar = nullptr;
    std::string ClaimEffact;

    // Offer `no` (0-based): too few diamonds shows the not-enough pop-up; otherwise the
    // confirmation, whose button is bound to this offer.
    void Packge_Btn(int no);
    // Carries the trade out once: the confirm button is unbound first, so a second tap
    // does nothing.
    void Conferm_Buy_btn(int coins, int dimond);
    // The trade's end: the claim effect, which hides the confirmation and refreshes the
    // shown counts; the confirm button is usable again.
    void SuccefullBuy() override;
    // The server refused the trade (an offer it does not hold, too few diamonds on its
    // books): the confirmation closes, the wallet shows the server's counts, the button is
    // usable again.
    void PurchaseRefused() override;

    void bind() override;
    void onEnable() override;

  private:
    void ReadOffers();
    int ShownDiamonds() const;
};

}  // namespace kw
