#include "game/accounts/FirebaseNotification.hpp"

#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/World.hpp"
#include "game/startup/SpaceScreen.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(FirebaseNotification);

FirebaseNotification::FirebaseNotification(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params) {}

FirebaseNotification::~FirebaseNotification() {
    *alive_ = false;
}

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
    std::weak_ptr<bool> alive = alive_;
    push->onToken([this, alive, events](const std::string& token) {
        events->post([this, alive, token] {
            if (auto a = alive.lock(); a && *a) OnTokenReceived(token);
        });
    });
    push->onMessage(
        [this, alive, events](const std::string& from, const std::map<std::string, std::string>&) {
            events->post([this, alive, from] {
                if (auto a = alive.lock(); a && *a) OnMessageReceived(from);
            });
        });
}

void FirebaseNotification::OnTokenReceived(const std::string& token) {
    world().log().addSecret(token);
    SpaceScreen::Record(world()).FirebaseToken = token;
    world().log().write("Received Registration Token: ");
}

void FirebaseNotification::OnMessageReceived(const std::string& from) {
    world().log().write("Received a new message from: " + from);
}

}  // namespace kw
