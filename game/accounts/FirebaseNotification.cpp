#include "game/accounts/FirebaseNotification.hpp"

#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/World.hpp"
#include "game/model/PlayerRecord.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(FirebaseNotification);

FirebaseNotification::FirebaseNotification(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params) {}

FirebaseNotification::~FirebaseNotification() {}

FirebaseNotification* FirebaseNotification::Inst(World& world) {
    return world.instance<FirebaseNotification>();
}

void FirebaseNotification::awake() {
    if (!keepOnlyInstance(this)) {
        duplicate_ = true;
        return;
    }
}

void FirebaseNotification::start() {
    if (duplicate_) return;
    auto* push = world().platform().push;
    auto* events = world().platform().events;
    if (!push || !events) return;
    push->subscribe("/topics/" + world().config().pushTopic);
    // Wrapped here on the frame loop; the client calls from its own thread and the
    // notice is handled on the frame loop.
    auto onToken = whileAlive([this](const std::string& token) { OnTokenReceived(token); });
    auto onMessage = whileAlive([this](const std::string& from) { OnMessageReceived(from); });
    push->onToken([onToken, events](const std::string& token) {
        events->post([onToken, token] { onToken(token); });
    });
    push->onMessage(
        [onMessage, events](const std::string& from, const std::map<std::string, std::string>&) {
            events->post([onMessage, from] { onMessage(from); });
        });
}

void FirebaseNotification::OnTokenReceived(const std::string& token) {
    world().log().addSecret(token);
    SpaceScreenStatics::Record(world()).FirebaseToken = token;
    world().log().write("Received Registration Token: ");
}

void FirebaseNotification::OnMessageReceived(const std::string& from) {
    world().log().write("Received a new message from: " + from);
}

}  // namespace kw
