#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/platform/SocketIoClient.hpp"
#include "sim/SimClock.hpp"
#include "sim/SimEvents.hpp"

namespace kw::sim {

// One emit of the game, in order.
struct SocketEmit {
    std::string event;
    nlohmann::json payload;
    double time = 0;         // virtual time of the emit
    bool connected = false;  // whether the connection was up (else it waits to be sent)
};

// The Socket.IO connection without a network. Connect, disconnect and server events
// reach the game's handlers through the EventQueue, on the next frame, like the real
// adapter. By default connect() is answered by a connect notice on the next frame.
class SimSocketIoClient : public platform::SocketIoClient {
  public:
    explicit SimSocketIoClient(SimEvents& events, const SimClock* clock = nullptr);

    void configure(const std::string& url) override;
    void connect() override;
    void close() override;
    void emit(const std::string& event, const Json& payload) override;
    void on(const std::string& event, EventHandler handler) override;
    void onConnect(std::function<void()> handler) override;
    void onDisconnect(std::function<void(const std::string& reason)> handler) override;

    // Scripting.
    void setAutoConnect(bool autoConnect) { autoConnect_ = autoConnect; }
    // A server event: its handler (the one registered when it runs) gets it next frame.
    void deliver(const std::string& event, const Json& payload);
    void deliverConnect();
    void deliverDisconnect(const std::string& reason = "transport close");
    // Called at once with the payload whenever the game emits `event`; a responder
    // typically deliver()s the answer. A later responder for the event replaces it.
    void respond(const std::string& event, std::function<void(const Json& payload)> responder);

    // Queries.
    bool connected() const { return connected_; }
    const std::string& url() const { return url_; }
    int connectCalls() const { return connectCalls_; }
    int closeCalls() const { return closeCalls_; }
    bool hasHandler(const std::string& event) const { return handlers_.contains(event); }
    // Every call of the game in order: "configure <url>", "connect", "close", "emit <event>".
    const std::vector<std::string>& calls() const { return calls_; }
    const std::vector<SocketEmit>& emits() const { return emits_; }
    std::vector<SocketEmit> emitted(const std::string& event) const;
    int emitCount(const std::string& event) const;
    // The payload of the last emit of `event`; throws SimFailure when there was none.
    const Json& lastPayload(const std::string& event) const;
    // Forgets the recorded emits and calls.
    void clearEmits();
    // Delivered events that found no handler, in order.
    const std::vector<std::string>& unhandled() const { return unhandled_; }

    // A new run of the game: handlers of the old one are forgotten, the connection is down.
    void newRun();

  private:
    SimEvents& events_;
    const SimClock* clock_;
    std::string url_;
    bool autoConnect_ = true;
    bool connected_ = false;
    int connectCalls_ = 0;
    int closeCalls_ = 0;
    std::map<std::string, EventHandler> handlers_;
    std::map<std::string, std::function<void(const Json&)>> responders_;
    std::function<void()> onConnect_;
    std::function<void(const std::string&)> onDisconnect_;
    std::vector<std::string> calls_;
    std::vector<SocketEmit> emits_;
    std::vector<std::string> unhandled_;
};

}  // namespace kw::sim
