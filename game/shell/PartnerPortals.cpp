#include "game/shell/PartnerPortals.hpp"

#include "game/engine/World.hpp"
#include "game/model/SettingsKeys.hpp"
#include "game/net/ServerController.hpp"
#include "game/shell/UiManager.hpp"

namespace kw::portals {

std::string Link(World& world, Portal portal) {
    const bool gameZop = portal == Portal::GameZop;
    const std::string link =
        world.settings().getString(gameZop ? keywords::GameZopLink : keywords::QurekaLink, "");
    if (!link.empty()) return link;
    return gameZop ? world.config().gameZopFallbackLink : world.config().qurekaFallbackLink;
}

void Open(World& world, Portal portal) {
    const std::string link = Link(world, portal);
    if (auto* bridge = world.platform().bridge) bridge->openPortal(link);
}

void Visit(World& world, Portal portal) {
    if (!world.device().isReachable()) {
        if (auto* shell = UiManager::inst(world))
            shell->NoInternetConnection();
        else
            world.log().write("Partner portal: no network and no screen shell to say so");
        return;
    }
    if (auto* server = ServerController::inst(world)) {
        if (portal == Portal::GameZop)
            server->OnClickGameZopRequest();
        else
            server->OnClickQurekaRequest();
    } else {
        world.log().write("Partner portal: no server link, the visit is not counted");
    }
    Open(world, portal);
}

}  // namespace kw::portals
