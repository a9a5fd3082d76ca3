#pragma once
#include <map>
#include <memory>
#include <string>

#include "game/engine/Behaviour.hpp"

namespace kw {

// The push listener: subscribes the device to the game's broadcast topic and keeps the
// latest push token in the player record (`FirebaseToken`), from where the account
// requests send it. The token is a log secret and never written to the log. One
// instance lives for the whole run (on the start screen; a second copy removes itself).
//
// The push service may report from its own thread: the token is handed to the frame
// loop through the platform's event queue and written there.
class FirebaseNotification : public Behaviour {
  public:
    FirebaseNotification(World& world, View* host, const nlohmann::json& params);
    ~FirebaseNotification() override;

    static FirebaseNotification* Inst(World& world);

    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const std::string& from);

    void awake() override;
    void start() override;

  private:
    bool duplicate_ = false;
};

}  // namespace kw
