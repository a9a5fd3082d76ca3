#pragma once

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "channels.hpp"
#include "sio/engineio_codec.hpp"

namespace sio::client_detail {

struct EngineOptions {
    Endpoint endpoint;
    std::string path = "/socket.io/";
    std::string query;  // added to every request
    bool websocketOnly = false;
};

// What the server said in its open packet.
struct EngineHandshake {
    std::string sid;
    std::vector<std::string> upgrades;
    std::chrono::milliseconds pingInterval{25000};
    std::chrono::milliseconds pingTimeout{20000};
    std::size_t maxPayload = 1000000;
};

// One Engine.IO v4 session: the handshake over long-polling (then the WebSocket probe and
// upgrade) or straight over WebSocket, the server's heartbeat, and an ordered send queue.
// Runs on one executor; every member is called there.
class EngineConnection : public std::enable_shared_from_this<EngineConnection> {
  public:
    enum class Transport { Polling, WebSocket };

    struct Handlers {
        std::function<void()> open;
        std::function<void(engineio::Packet&&)> message;
        // Called once when the session ends on its own (never after close()). `reason` is
        // one of "transport close", "transport error", "ping timeout", "parse error";
        // `detail` says what happened.
        std::function<void(const std::string& reason, const std::string& detail)> closed;
    };

    EngineConnection(boost::asio::any_io_executor ex, EngineOptions options, Handlers handlers);

    void open();
    // Queues message packets; they are written in order on whichever transport is current.
    void send(std::vector<engineio::Packet> packets);
    // Writes what is queued plus a close packet, then ends the session. No handler is called
    // afterwards.
    void close();

    bool isOpen() const { return state_ == State::Open; }
    const EngineHandshake& handshake() const { return handshake_; }
    Transport transport() const { return transport_; }
    // The size the packet takes on the current transport, to compare with maxPayload.
    std::size_t wireSize(const engineio::Packet& packet) const;

  private:
    enum class State { Idle, Opening, Open, Closed };

    std::string target(const std::string& transport, bool withSid);
    void onHandshake(const engineio::Packet& open);
    void onPacket(engineio::Packet&& packet);
    void resetHeartbeat();
    void fail(const std::string& reason, const std::string& detail);

    void poll();
    void flush();
    void onPollingPayload(std::string body);

    void startProbe();
    void onWsMessage(WsChannel* from, std::string&& data, bool binary);
    void onWsClosed(WsChannel* from, const ErrorCode& ec);
    void abandonProbe();
    void maybeFinishUpgrade();

    boost::asio::any_io_executor ex_;
    EngineOptions options_;
    Handlers handlers_;
    State state_ = State::Idle;
    Transport transport_ = Transport::Polling;
    EngineHandshake handshake_;
    boost::asio::steady_timer heartbeat_;
    std::shared_ptr<HttpChannel> get_;
    std::shared_ptr<HttpChannel> post_;
    std::shared_ptr<WsChannel> ws_;
    std::shared_ptr<WsChannel> probe_;
    bool probeAnswered_ = false;
    bool paused_ = false;  // polling stopped while the upgrade completes
    std::deque<engineio::Packet> queue_;
    unsigned long requestCount_ = 0;
};

}  // namespace sio::client_detail
