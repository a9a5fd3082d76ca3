#pragma once

namespace kw {

class World;

// The ad network has one listener for every kind of ad. This puts it in place once per
// run and hands each notice, on the frame loop, to the service of its kind: banners,
// interstitials and rewarded videos to AdmobManager, app-open ads to AppOpenAdManager.
// A notice for a service that does not exist (any more) is dropped.
class AdNoticeRouter {
  public:
    static void Listen(World& world);
};

}  // namespace kw
