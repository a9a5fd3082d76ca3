#include "game/ads/AdManager.hpp"

#include "game/ads/AdmobManager.hpp"
#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/World.hpp"
#include "game/model/PlayerRecord.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(AdManager);

namespace {
AdmobManager* driver(World& world, const char* operation) {
    auto* admob = AdmobManager::inst(world);
    if (!admob) world.log().write(std::string("AdManager: no ad network driver for ") + operation);
    return admob;
}
}  // namespace

AdManager::AdManager(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params) {}

AdManager::~AdManager() {
    world().clearInstance<BannerAds>(this);
    world().clearInstance<AdService>(this);
}

AdManager* AdManager::inst(World& world) {
    return world.instance<AdManager>();
}

void AdManager::awake() {
    if (!keepOnlyInstance(this)) return;
    world().setInstance<AdService>(this);
    world().setInstance<BannerAds>(this);
}

void AdManager::OnShowBannerAds() {
    if (auto* admob = driver(world(), "OnShowBannerAds")) admob->ShowBanner();
}

void AdManager::OnHideBannerAds() {
    if (auto* admob = driver(world(), "OnHideBannerAds")) admob->DestroyBanner();
}

void AdManager::OnShowInterstitial() {
    if (world().shared<SpaceScreenStatics>().isAdsShow != "false") return;
    if (auto* admob = driver(world(), "OnShowInterstitial")) admob->ShowIntetrtitial();
}

void AdManager::OnShowRewardAds(const std::string& type) {
    if (auto* admob = driver(world(), "OnShowRewardAds")) admob->ShowRewarVideo(type);
}

}  // namespace kw
