#pragma once
#include <nlohmann/json.hpp>

#include "game/engine/Behaviour.hpp"

namespace kw {

// The server link's client object on the start screen. Its view stays inactive until
// the keyword fetch has ended; when the start-up shows it, it switches the server link
// on (ServerController::Activate: the game server's address, then connect). Lives for
// the whole run; a second copy removes itself.
class SocketIOComponent : public Behaviour {
  public:
    using Behaviour::Behaviour;
    void awake() override;
};

}  // namespace kw
