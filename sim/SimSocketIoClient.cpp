/*
 * Stands in for the server side of a socket connection. The game's calls are logged as they come
 * in, and an emit may trigger a scripted responder on the spot. Notices and server events travel
 * the other way through the event queue and look up their handler only when they run. One
 * connected flag ties the two sides together: notices change it, and each emit records it.
 */
#include "sim/SimSocketIoClient.hpp"

#include "sim/SimFailure.hpp"

namespace kw::sim {

SimSocketIoClient::SimSocketIoClient(SimEvents& events, const SimClock* clock)
    : events_(events), clock_(clock) {}

void SimSocketIoClient::configure(const std::string& url) {
    url_ = url;
    calls_.push_back("configure " + url);
}

void SimSocketIoClient::connect() {
    ++connectCalls_;
    calls_.push_back("connect");
    // Connecting while already up is counted and logged but brings no second notice.
    if (autoConnect_ && !connected_) deliverConnect();
}

void SimSocketIoClient::close() {
    ++closeCalls_;
    calls_.push_back("close");
    // The flag drops at once and no disconnect notice is posted, so the game's disconnect handler
    // does not run for its own close().
    connected_ = false;
}

void SimSocketIoClient::emit(const std::string& event, const Json& payload) {
    calls_.push_back("emit " + event);
    // Recorded before the responder runs, so emits made from inside the responder come later in
    // the list.
    emits_.push_back({event, payload, timeOf(clock_), connected_});
    if (auto it = responders_.find(event); it != responders_.end()) {
        auto responder = it->second;  // a responder may replace itself
        responder(payload);
    }
}

void SimSocketIoClient::on(const std::string& event, EventHandler handler) {
    handlers_[event] = std::move(handler);
}

void SimSocketIoClient::onConnect(std::function<void()> handler) {
    onConnect_ = std::move(handler);
}

void SimSocketIoClient::onDisconnect(std::function<void(const std::string& reason)> handler) {
    onDisconnect_ = std::move(handler);
}

void SimSocketIoClient::deliver(const std::string& event, const Json& payload) {
    events_.post([this, event, payload] {
        auto it = handlers_.find(event);
        if (it == handlers_.end()) {
            // An event without a handler is noted instead of raising an error, so a test can check
            // for it afterwards.
            unhandled_.push_back(event);
            return;
        }
        auto handler = it->second;  // the handler may register another for its event
        handler(payload);
    });
}

void SimSocketIoClient::deliverConnect() {
    events_.post([this] {
        // Set before the handler runs, so emits made from inside it are recorded as connected.
        connected_ = true;
        if (onConnect_) {
            // Called through a copy, since the handler may replace onConnect_ while it is running.
            auto handler = onConnect_;
            handler();
        }
    });
}

void SimSocketIoClient::deliverDisconnect(const std::string& reason) {
    events_.post([this, reason] {
        connected_ = false;
        if (onDisconnect_) {
            auto handler = onDisconnect_;
            handler(reason);
        }
    });
}

void SimSocketIoClient::respond(const std::string& event,
                                std::function<void(const Json& payload)> responder) {
    responders_[event] = std::move(responder);
}

std::vector<SocketEmit> SimSocketIoClient::emitted(const std::string& event) const {
    std::vector<SocketEmit> out;
    for (const auto& e : emits_)
        if (e.event == event) out.push_back(e);
    return out;
}

int SimSocketIoClient::emitCount(const std::string& event) const {
    int n = 0;
    for (const auto& e : emits_)
        if (e.event == event) ++n;
    return n;
}

// Searches from the newest emit backwards. The reference points into the emit list, so a further
// emit or clearEmits() can invalidate it; copy the payload to keep it.
const nlohmann::json& SimSocketIoClient::lastPayload(const std::string& event) const {
    for (auto it = emits_.rbegin(); it != emits_.rend(); ++it)
        if (it->event == event) return it->payload;
    throw SimFailure("the game never emitted \"" + event + "\"");
}

// The connect and close counters and the unhandled list are not reset here.
void SimSocketIoClient::clearEmits() {
    emits_.clear();
    calls_.clear();
}

// Responders, the URL, the auto-connect setting and the records stay, so a scripted server keeps
// answering the next run.
void SimSocketIoClient::newRun() {
    handlers_.clear();
    onConnect_ = nullptr;
    onDisconnect_ = nullptr;
    connected_ = false;
}

}  // namespace kw::sim
