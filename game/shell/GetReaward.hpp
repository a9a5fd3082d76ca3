#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "game/engine/Behaviour.hpp"
#include "game/shell/ShellTargets.hpp"

namespace kw {

// The reward pop-up (the shell's GetCoinsReward_Panel and GetDimondReward_Panel, from the
// design fragment "Rewards"): it shows a won amount under a title, and its claim button pays
// it once through the coin-claim effect, which sends the wallet update ("reqCoinUpdate"
// with the change type for coins, the effect's own reason for diamonds) and closes the
// panel when the coins have flown to the wallet. The screen shell sets it up
// (UiManager::Coins_Reward / Dimond_Reward) before it shows the panel; each showing arms
// the button again.
//
// Design parameters: "prize", "title", "button" (views inside the panel), "coinsEffect",
// "dimondEffect" (templates of the claim effects), "titles" ({"<English title>": "<Hindi>"}:
// the titles shown in Hindi when that is the language).
class GetReaward : public Behaviour, public RewardPanel {
  public:
    GetReaward(World& world, View* host, const nlohmann::json& params);

    bool IsCoinsReward = false;
    bool IsDimondReward = false;
    int prize = 0;
    std::string ctype;

    void SetPrize(int amount) override { prize = amount; }
    void SetTitle(const std::string& title) override;
    void SetCoinsReward(bool on) override { IsCoinsReward = on; }
    void SetDimondReward(bool on) override { IsDimondReward = on; }
    void SetCtype(const std::string& type) override { ctype = type; }

    void Create_CoinsClaimEffact(int amount, const std::string& type);
    void Create_DimondClaimEffact(int amount);
    bool armed() const { return armed_; }

    void bind() override;
    void onEnable() override;

  private:
    void claim();
    void pay(const char* effectTemplate, bool coins, int amount, const std::string& type);

    View* Prize_text = nullptr;
    View* Title_text = nullptr;
    View* button = nullptr;
    std::string coinsEffect_, dimondEffect_;
    std::map<std::string, std::string> hindiTitles_;
    bool armed_ = false;
};

}  // namespace kw
