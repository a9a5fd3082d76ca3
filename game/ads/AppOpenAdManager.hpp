#pragma once
#include <chrono>
#include <string>

#include "game/platform/AdNetwork.hpp"
#include "game/shell/ShellTargets.hpp"

namespace kw {

class World;

// The app-open ad: a full-screen ad shown when the player brings the game back to the
// foreground. Loaded once the remote keywords are stored and again after each showing;
// a loaded ad expires 4 hours after it loaded. One per run, made on first use
// (AppOpenAdManager::Instance) and registered as the shell's AppOpenAds; it is not a
// screen element. It ignores the remove-ads flag.
class AppOpenAdManager : public AppOpenAds {
  public:
    static constexpr double kExpiryHours = 4.0;

    explicit AppOpenAdManager(World& world);
    AppOpenAdManager(const AppOpenAdManager&) = delete;
    AppOpenAdManager& operator=(const AppOpenAdManager&) = delete;

    // The run's manager, made on first use and then registered as the AppOpenAds
    // target unless one is registered already.
    static AppOpenAdManager& Instance(World& world);
    // The run's manager if it has been made.
    static AppOpenAdManager* Find(World& world);

    // The unit, read from the keyword "Admob_Open_Id" at each load.
    std::string AD_UNIT_ID;
    bool isShowingAd = false;
    // When the current ad finished loading (device wall clock, UTC).
    std::chrono::system_clock::time_point loadTime{};

    // A loaded ad, not shown yet, that loaded less than 4 hours ago.
    bool IsAdAvailable() const;
    void LoadAd() override;
    void ShowAdIfAvailable() override;

    // A notice of the app-open ad (on the frame loop).
    void OnAdNotice(const platform::AdNotice& notice);

  private:
    World& world_;
    bool ad_ = false;          // an ad has loaded and has not been shown or dropped
    bool presenting_ = false;  // asked to show, not yet dismissed or failed
};

}  // namespace kw
