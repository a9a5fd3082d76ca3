#include "game/ads/AdNoticeRouter.hpp"

#include <memory>

#include "game/ads/AdmobManager.hpp"
#include "game/ads/AppOpenAdManager.hpp"
#include "game/engine/World.hpp"

namespace kw {

namespace {
struct AdNoticeRouterStatics {
    // Lives as long as the World: the listener stays with the network after a run
    // ends (an app restart keeps the platform), and then it does nothing.
    std::shared_ptr<World*> run;
};
}  // namespace

void AdNoticeRouter::Listen(World& world) {
    auto& statics = world.shared<AdNoticeRouterStatics>();
    auto* ads = world.platform().ads;
    if (statics.run || !ads) return;
    statics.run = std::make_shared<World*>(&world);
    ads->setListener([run = std::weak_ptr<World*>(statics.run)](const platform::AdNotice& notice) {
        const auto alive = run.lock();
        if (!alive) return;
        World& world = **alive;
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
