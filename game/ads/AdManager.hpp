#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "game/engine/Behaviour.hpp"
#include "game/shell/ShellTargets.hpp"

namespace kw {

// The ad service facade that screens call; the ad network driver (AdmobManager) does
// the work. Holds no state of its own. Lives for the whole run (created on the start
// screen; a second copy removes itself); reach it as AdManager::inst(world), or as the
// shell's AdService and BannerAds.
class AdManager : public Behaviour, public AdService, public BannerAds {
  public:
    AdManager(World& world, View* host, const nlohmann::json& params);
    ~AdManager() override;

    static AdManager* inst(World& world);

    void OnShowBannerAds() override;
    void OnHideBannerAds() override;
    // Shows an interstitial only while the account's remove-ads flag reads "false".
    void OnShowInterstitial() override;
    // Asks for a rewarded video; a watched one pays by `type` (the reward key).
    void OnShowRewardAds(const std::string& type) override;

    void awake() override;
};

}  // namespace kw
