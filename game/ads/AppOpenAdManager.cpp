#include "game/ads/AppOpenAdManager.hpp"

#include <memory>

#include "game/ads/AdNoticeRouter.hpp"
#include "game/engine/World.hpp"
#include "game/model/SettingsKeys.hpp"

namespace kw {

using platform::AdEvent;
using platform::AdKind;

namespace {
struct AppOpenAdManagerSlot {
    // Never touches the World when destroyed: it goes with the World's class-wide state.
    std::unique_ptr<AppOpenAdManager> manager;
};
}  // namespace

AppOpenAdManager::AppOpenAdManager(World& world) : world_(world) {}

AppOpenAdManager& AppOpenAdManager::Instance(World& world) {
    auto& slot = world.shared<AppOpenAdManagerSlot>();
    if (!slot.manager) {
        slot.manager = std::make_unique<AppOpenAdManager>(world);
        // An app-open service registered before this one (a stand-in) keeps the calls.
        if (!world.instance<AppOpenAds>()) world.setInstance<AppOpenAds>(slot.manager.get());
        AdNoticeRouter::Listen(world);
    }
    return *slot.manager;
}

AppOpenAdManager* AppOpenAdManager::Find(World& world) {
    return world.shared<AppOpenAdManagerSlot>().manager.get();
}

bool AppOpenAdManager::IsAdAvailable() const {
    if (!ad_) return false;
    const std::chrono::duration<double, std::ratio<3600>> age = world_.device().now() - loadTime;
    return age.count() < kExpiryHours;
}

void AppOpenAdManager::LoadAd() {
    const std::string unit = world_.settings().getString(keywords::Admob_Open_Id);
    world_.log().write(unit);
    AD_UNIT_ID = unit;
    if (auto* ads = world_.platform().ads) ads->load(AdKind::AppOpen, AD_UNIT_ID);
}

void AppOpenAdManager::ShowAdIfAvailable() {
    // The presented notice comes a frame later: a second foreground change before it
    // must not show the same ad again.
    if (!IsAdAvailable() || isShowingAd || presenting_) return;
    auto* ads = world_.platform().ads;
    if (!ads) return;
    presenting_ = true;
    ads->show(AdKind::AppOpen, AD_UNIT_ID);
}

void AppOpenAdManager::OnAdNotice(const platform::AdNotice& notice) {
    auto& log = world_.log();
    switch (notice.event) {
        case AdEvent::Loaded:
            ad_ = true;
            loadTime = world_.device().now();
            break;
        case AdEvent::FailedToLoad:
            log.write("Failed to load the ad. (reason: " + notice.message + ")");
            ad_ = false;
            break;
        case AdEvent::Opened:
            log.write("Displayed app open ad");
            isShowingAd = true;
            break;
        case AdEvent::Closed:
            log.write("Closed app open ad");
            ad_ = false;
            isShowingAd = false;
            presenting_ = false;
            LoadAd();
            break;
        case AdEvent::FailedToShow:
            log.write("Failed to present the ad (reason: " + notice.message + ")");
            ad_ = false;
            presenting_ = false;
            LoadAd();
            break;
        default:
            break;
    }
}

}  // namespace kw
