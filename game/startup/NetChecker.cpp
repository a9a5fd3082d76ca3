#include "game/startup/NetChecker.hpp"

#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/Screen.hpp"
#include "game/engine/World.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(NetChecker);

void NetChecker::bind() {
    Popup = &screen().view(params().value("Popup", std::string("NoInternetPanel")));
}

void NetChecker::fixedUpdate() {
    const bool reachable = world().device().isReachable();
    Popup->setActive(!reachable);
    if (!reachable) world().log().write("Error. Check internet connection!");
}

}  // namespace kw
