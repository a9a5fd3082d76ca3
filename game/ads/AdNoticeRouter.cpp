#include "game/ads/AdNoticeRouter.hpp"

#include "game/ads/AdmobManager.hpp"
#include "game/ads/AppOpenAdManager.hpp"
#include "game/engine/World.hpp"

namespace kw {

namespace {
struct AdNoticeRouterStatics {
    bool listening = false;
};
}  // namespace

void AdNoticeRouter::Listen(World& world) {
    auto& statics = world.shared<AdNoticeRouterStatics>();
    auto* ads = world.platform().ads;
    if (statics.listening || !ads) return;
    statics.listening = true;
    ads->setListener([&world](const platform::AdNotice& notice) {
        switch (notice.kind) {
            case platform::AdKind::Banner:
            case platform::AdKind::Interstitial:
            case platform::AdKind::Rewarded:
                if (auto* admob = AdmobManager::inst(world)) admob->OnAdNotice(notice);
                break;
            case platform::AdKind::AppOpen:
                if (auto* appOpen = AppOpenAdManager::Find(world)) appOpen->OnAdNotice(notice);
                break;
            default:
                break;
        }
    });
}

}  // namespace kw
