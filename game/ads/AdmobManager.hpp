#pragma once
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "game/engine/Behaviour.hpp"
#include "game/model/Rewards.hpp"
#include "game/platform/AdNetwork.hpp"
#include "game/shell/ShellTargets.hpp"

namespace kw {

// The ad network driver: the bottom banner, the interstitial and the rewarded video of
// the ad network, and the reward dispatch that pays a watched video by its reward key.
// Lives for the whole run (created on the start screen; a second copy removes itself);
// reach it as AdmobManager::inst(world), or as the shell's InterstitialAds and
// RewardedVideos.
//
// Design parameter: "TestMode" (bool, default false) uses the network's published test
// units instead of the configured ones.
class AdmobManager : public Behaviour, public InterstitialAds, public RewardedVideos {
  public:
    // The ad network's published test units.
    static constexpr const char* kTestBannerId = "ca-app-pub-3940256099942544/6300978111";
    static constexpr const char* kTestInterstitialId = "ca-app-pub-3940256099942544/1033173712";
    static constexpr const char* kTestRewardedId = "ca-app-pub-3940256099942544/5224354917";
    // How long a failed rewarded load waits before it is tried again.
    static constexpr double kRewardedRetrySeconds = 30;
    // How long after its video closed a reward notice still pays: the network may report
    // the reward just after the close. Only then does an unpaid video count as unpaid.
    static constexpr double kLateRewardSeconds = 0.1;

    AdmobManager(World& world, View* host, const nlohmann::json& params);
    ~AdmobManager() override;

    static AdmobManager* inst(World& world);
    static AdmobManagerStatics& Statics(World& world);

    bool TestMode = false;
    // The ad units in use: empty until start.
    std::string BannerID;
    std::string IntertitialID;
    std::string RewardVideoID;
    // The reward key of the latest rewarded-video request.
    std::string Key;
    // The current rewarded video (the one shown last) has paid its reward.
    bool GetRewards = false;

    // Banner: a new banner at the bottom on each call; destroying it twice destroys once.
    void ShowBanner();
    void DestroyBanner();

    // Interstitial.
    void RequestInterstitial();
    bool IntertitialLoded() const override;
    // Shows the loaded interstitial, or starts loading one and shows nothing.
    void ShowIntetrtitial() override;

    // Rewarded video.
    void RequestRewardBasedVideo();
    bool IsLoaded() const override;
    // Stores `key` and shows the video if one is loaded (else the key just stays stored).
    void ShowRewarVideo(const std::string& key);
    // Pays the watched video by Key (the table is in RewardDispatch.cpp).
    void Reward();

    // A notice of the banner, interstitial or rewarded video (on the frame loop).
    void OnAdNotice(const platform::AdNotice& notice);

    void awake() override;
    void start() override;

  private:
    platform::AdNetwork* network() const;
    // The unit in `unit`, read again from the settings store while it is still empty
    // (a fresh device stores the keywords only after this service started).
    const std::string& UnitId(std::string& unit, const char* keyword);
    void OnBannerNotice(const platform::AdNotice& notice);
    void OnInterstitialNotice(const platform::AdNotice& notice);
    void OnRewardedNotice(const platform::AdNotice& notice);
    // The video is gone (closed, or it could not be shown): load the next one and, once a
    // late reward can no longer come, settle it.
    void VideoEnded();
    // A video that paid nothing lets a waiting classic question clock run again and tells
    // the offer that asked for it.
    void Settle(int request);
    void OnEarned();

    bool retryPending_ = false;
    // Requests are numbered: the latest, the last that was paid, the last whose video
    // ended and was settled. A reward pays once per request, and never for one whose
    // video was settled unpaid.
    int request_ = 0;
    int paidRequest_ = 0;
    int settledRequest_ = 0;
};

}  // namespace kw
