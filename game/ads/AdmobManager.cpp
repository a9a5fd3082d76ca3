#include "game/ads/AdmobManager.hpp"

#include "game/ads/AdNoticeRouter.hpp"
#include "game/ads/AppOpenAdManager.hpp"
#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/World.hpp"
#include "game/model/SettingsKeys.hpp"
#include "game/shell/RewardTargets.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(AdmobManager);

using platform::AdEvent;
using platform::AdKind;

AdmobManager::AdmobManager(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params) {
    if (const auto it = params.find("TestMode"); it != params.end() && it->is_boolean())
        TestMode = it->get<bool>();
}

AdmobManager::~AdmobManager() {
    world().clearInstance<RewardedVideos>(this);
    world().clearInstance<InterstitialAds>(this);
}

AdmobManager* AdmobManager::inst(World& world) {
    return world.instance<AdmobManager>();
}

AdmobManagerStatics& AdmobManager::Statics(World& world) {
    return world.shared<AdmobManagerStatics>();
}

platform::AdNetwork* AdmobManager::network() const {
    return world().platform().ads;
}

void AdmobManager::awake() {
    if (!keepOnlyInstance(this)) return;
    world().setInstance<InterstitialAds>(this);
    world().setInstance<RewardedVideos>(this);
    // The start-up asks for the app-open ad once the keywords are stored.
    AppOpenAdManager::Instance(world());
}

void AdmobManager::start() {
    if (destroyed()) return;
    if (TestMode) {
        BannerID = kTestBannerId;
        IntertitialID = kTestInterstitialId;
        RewardVideoID = kTestRewardedId;
    } else {
        auto& settings = world().settings();
        BannerID = settings.getString(keywords::Admob_Banner_Id);
        IntertitialID = settings.getString(keywords::Admob_Interstitial_Id);
        RewardVideoID = settings.getString(keywords::Admob_RewardedVideo_Id);
    }
    auto* ads = network();
    if (!ads) return;
    AdNoticeRouter::Listen(world());
    ads->initialize(whileAlive([this] {
        RequestInterstitial();
        RequestRewardBasedVideo();
    }));
}

const std::string& AdmobManager::UnitId(std::string& unit, const char* keyword) {
    if (unit.empty() && !TestMode) unit = world().settings().getString(keyword);
    return unit;
}

// ---- Banner ----

void AdmobManager::ShowBanner() {
    auto* ads = network();
    if (!ads) return;
    const auto& unit = UnitId(BannerID, keywords::Admob_Banner_Id);
    ads->setBannerPosition(unit, platform::BannerPosition::Bottom);
    ads->load(AdKind::Banner, unit);
    ads->show(AdKind::Banner, unit);
    Statics(world()).isBannerShow = true;
}

void AdmobManager::DestroyBanner() {
    auto& statics = Statics(world());
    if (!statics.isBannerShow) return;
    if (auto* ads = network()) ads->destroy(AdKind::Banner, BannerID);
    statics.isBannerShow = false;
}

void AdmobManager::OnBannerNotice(const platform::AdNotice& notice) {
    auto& log = world().log();
    switch (notice.event) {
        case AdEvent::Loaded:
            log.write("Banner HandleAdLoaded event received");
            break;
        case AdEvent::FailedToLoad:
            log.write("Banner HandleFailedToReceiveAd event received with message: " +
                      notice.message);
            break;
        case AdEvent::Opened:
            log.write("Banner HandleAdOpened event received");
            break;
        case AdEvent::Closed:
            log.write("Banner HandleAdClosed event received");
            break;
        default:
            break;
    }
}

// ---- Interstitial ----

void AdmobManager::RequestInterstitial() {
    if (auto* ads = network())
        ads->load(AdKind::Interstitial, UnitId(IntertitialID, keywords::Admob_Interstitial_Id));
}

bool AdmobManager::IntertitialLoded() const {
    auto* ads = network();
    return ads && ads->isLoaded(AdKind::Interstitial, IntertitialID);
}

void AdmobManager::ShowIntetrtitial() {
    if (!IntertitialLoded()) {
        RequestInterstitial();
        return;
    }
    network()->show(AdKind::Interstitial, IntertitialID);
    world().log().write("<color=green>Show Interstitial Ads</color>");
}

void AdmobManager::OnInterstitialNotice(const platform::AdNotice& notice) {
    // Only the close matters: the next interstitial is loaded. A failed load waits for
    // the next show attempt.
    if (notice.event == AdEvent::Closed) RequestInterstitial();
}

// ---- Rewarded video ----

void AdmobManager::RequestRewardBasedVideo() {
    if (auto* ads = network())
        ads->load(AdKind::Rewarded, UnitId(RewardVideoID, keywords::Admob_RewardedVideo_Id));
}

bool AdmobManager::IsLoaded() const {
    auto* ads = network();
    return ads && ads->isLoaded(AdKind::Rewarded, RewardVideoID);
}

void AdmobManager::ShowRewarVideo(const std::string& key) {
    Key = key;
    ++request_;
    GetRewards = false;
    if (IsLoaded()) network()->show(AdKind::Rewarded, RewardVideoID);
}

void AdmobManager::OnRewardedNotice(const platform::AdNotice& notice) {
    auto& log = world().log();
    switch (notice.event) {
        case AdEvent::Loaded:
            log.write("HandleRewardedAdLoaded event received");
            break;
        case AdEvent::FailedToLoad:
            log.write("HandleRewardedAdFailedToLoad event received with message: " +
                      notice.message);
            // Tried again every 30 seconds while no video is loaded.
            if (!IsLoaded() && !retryPending_) {
                retryPending_ = true;
                invoke(kRewardedRetrySeconds, [this] {
                    retryPending_ = false;
                    if (!IsLoaded()) RequestRewardBasedVideo();
                });
            }
            break;
        case AdEvent::Opened:
            log.write("HandleRewardedAdOpening event received");
            break;
        case AdEvent::FailedToShow:
            log.write("HandleRewardedAdFailedToShow event received with message: " +
                      notice.message);
            // A video that cannot be shown is used up: without this, no further video
            // would load in this run and a clock stopped for it would stay stopped.
            VideoEnded();
            break;
        case AdEvent::Earned:
            OnEarned();
            break;
        case AdEvent::Closed:
            log.write("HandleRewardedAdClosed event received");
            VideoEnded();
            break;
        default:
            break;
    }
}

void AdmobManager::OnEarned() {
    // One payment per request, however often the network reports it.
    if (paidRequest_ == request_) return;
    if (settledRequest_ == request_) {
        // Its screen has gone on as for an unpaid video; paying now would act on a state
        // that has moved on. The next video pays as usual.
        world().log().write("Reward \"" + Key + "\" not paid: it came after its video had closed");
        return;
    }
    paidRequest_ = request_;
    GetRewards = true;
    Reward();
}

void AdmobManager::VideoEnded() {
    RequestRewardBasedVideo();
    const int request = request_;
    invoke(kLateRewardSeconds, [this, request] { Settle(request); });
}

void AdmobManager::Settle(int request) {
    if (settledRequest_ >= request) return;
    settledRequest_ = request;
    // Paid, or a newer request is under way: its own end decides.
    if (paidRequest_ == request || request != request_) return;
    if (auto* clock = world().instance<QuestionClock>()) clock->Start_Counter();
    if (auto* offer = world().instance<RewardedOffer>()) offer->VideoEndedUnpaid();
}

void AdmobManager::OnAdNotice(const platform::AdNotice& notice) {
    switch (notice.kind) {
        case AdKind::Banner:
            OnBannerNotice(notice);
            break;
        case AdKind::Interstitial:
            OnInterstitialNotice(notice);
            break;
        case AdKind::Rewarded:
            OnRewardedNotice(notice);
            break;
        default:
            break;
    }
}

}  // namespace kw
