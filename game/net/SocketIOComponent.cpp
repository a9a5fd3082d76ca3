#include "game/net/SocketIOComponent.hpp"

#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/World.hpp"
#include "game/net/ServerController.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(SocketIOComponent);

void SocketIOComponent::awake() {
    if (!keepOnlyInstance(this)) return;
    if (auto* link = ServerController::inst(world())) link->Activate();
}

}  // namespace kw
