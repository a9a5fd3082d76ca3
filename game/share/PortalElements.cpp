#include "game/share/PortalElements.hpp"

#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/Screen.hpp"
#include "game/engine/World.hpp"
#include "game/shell/PartnerPortals.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(Qureka);
KW_REGISTER_BEHAVIOUR(OpenGamezop);
KW_REGISTER_BEHAVIOUR(OpenQureka);

Qureka::Qureka(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params) {}

void Qureka::bind() {
    auto it = params().find("button");
    View& button =
        it != params().end() && it->is_string() ? screen().button(it->get<std::string>()) : *host();
    button.onClick.add([this] { OpenQureka(); });
}

void Qureka::OpenQureka() {
    portals::Visit(world(), Portal::Qureka);
}

OpenGamezop::OpenGamezop(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params) {}

void OpenGamezop::start() {
    portals::Open(world(), Portal::GameZop);
}

OpenQureka::OpenQureka(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params) {}

void OpenQureka::start() {
    portals::Open(world(), Portal::Qureka);
}

}  // namespace kw
