#include "game/ads/MoreGameBanner.hpp"

#include "game/engine/BehaviourRegistry.hpp"
#include "game/net/ServerController.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(MoreGameBanner);

void MoreGameBanner::start() {
    if (auto* server = ServerController::inst(world())) server->OnMoregameBannerRequest();
}

}  // namespace kw
