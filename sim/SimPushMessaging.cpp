/*
 * Holds the game's token and message handlers and calls them directly when something is delivered.
 */
#include "sim/SimPushMessaging.hpp"

namespace kw::sim {

void SimPushMessaging::onToken(std::function<void(const std::string& token)> handler) {
    onToken_ = std::move(handler);
    if (onToken_ && waitingToken_) {
        // The waiting token is copied out and cleared first, so a handler that registers again
        // from inside the call does not receive it twice.
        const std::string token = *waitingToken_;
        waitingToken_.reset();
        onToken_(token);
    }
}

void SimPushMessaging::deliverToken(const std::string& token) {
    if (!onToken_) {
        waitingToken_ = token;
        return;
    }
    onToken_(token);
}

bool SimPushMessaging::deliverMessage(const std::string& from,
                                      const std::map<std::string, std::string>& data) {
    if (!onMessage_) return false;
    onMessage_(from, data);
    return true;
}

// A token still waiting survives and goes to the next run's handler.
void SimPushMessaging::newRun() {
    onToken_ = nullptr;
    onMessage_ = nullptr;
}

}  // namespace kw::sim
