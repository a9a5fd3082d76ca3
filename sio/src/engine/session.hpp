#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/asio.hpp"
#include "engine/memory.hpp"
#include "engine/ws_transport.hpp"
#include "sio/engine_server.hpp"
#include "sio/engineio_codec.hpp"

namespace sio::engineio {

class EngineCore;
class HttpSession;

// One Engine.IO session: its transport (long-polling or WebSocket), the upgrade between them,
// the heartbeat and the close. Everything runs on the session's executor (one thread).
class Session : public Connection, public WsSink, public std::enable_shared_from_this<Session> {
  public:
    enum class Transport { Polling, WebSocket };

    // handshakeBytes: what the kept handshake costs, counted in the memory budget.
    Session(EngineCore& core, std::string sid, Executor strand, HttpRequest handshake,
            std::size_t handshakeBytes, Transport transport);
    ~Session() override;

    // Connection
    const std::string& id() const override { return sid_; }
    const std::string& remoteAddress() const override { return handshake_->remoteAddress; }
    const HttpRequest& handshake() const override { return *handshake_; }
    std::shared_ptr<const HttpRequest> sharedHandshake() const override { return handshake_; }
    void send(std::string data, bool binary) override;
    void sendFrames(std::string textFrame, std::vector<std::string> binaries) override;
    void close() override;
    void post(std::function<void()> fn) override;
    void setTimer(std::chrono::milliseconds delay, std::function<void()> fn) override;
    // Ends the session at once because the server stops.
    void shutdown();
    // Drops the handlers (after the server's threads have stopped).
    void detach();
    void setHandlers(std::function<void(std::string&&, bool)> onMessage,
                     std::function<void(const std::string&)> onClose) override;
    void holdBytes(std::size_t bytes) override;
    void reject(Refusal reason) override;

    const Executor& strand() const { return strand_; }

    // Opening (on the strand).
    void openPolling(const std::shared_ptr<HttpSession>& http, unsigned version, bool keepAlive);
    void openWebSocket(const std::shared_ptr<WsTransport>& ws);

    // Requests carrying this session's sid (any thread).
    void onPoll(std::shared_ptr<HttpSession> http, unsigned version, bool keepAlive);
    void onPost(std::shared_ptr<HttpSession> http, std::string body, unsigned version,
                bool keepAlive);
    void onProbe(std::shared_ptr<WsTransport> ws);
    // The body of a request was too large (any thread).
    void abortOversized();

    // WsSink (called on the transport's executor)
    void onWsPacket(WsTransport* ws, Packet&& packet) override;
    void onWsClosed(WsTransport* ws, const std::string& reason) override;

  private:
    enum class State { Open, Closing, Closed };
    // What a pending poll receives when the session ends.
    enum class Farewell { None, Noop, Close };

    void sendPacket(Packet&& packet);
    void onPacket(Packet&& packet);
    void onProbePacket(Packet&& packet);
    void completeUpgrade();
    void dropProbe();
    void scheduleFlush();
    void flushPoll();
    void answerPoll(std::string payload);
    void armUpgradeCheck();
    bool pingOverdue() const;
    void schedulePing();
    void startPingTimeout();
    void finish(const std::string& reason, Farewell farewell);
    // The long-polling queue: what it costs in memory, and emptying it (giving back a large
    // array).
    std::size_t bufferCost() const { return buffer_.capacity() * sizeof(Packet) + bufferHeap_; }
    void clearBuffer();
    void updateAccount();

    EngineCore& core_;
    const std::string sid_;
    Executor strand_;
    const std::shared_ptr<const HttpRequest> handshake_;
    Transport transport_;
    State state_ = State::Open;

    std::function<void(std::string&&, bool)> onMessage_;
    std::function<void(const std::string&)> onClose_;

    // This session's share of the buffered-data budget: the kept handshake, what the layer
    // above holds and the long-polling queue.
    MemoryAccount account_;
    const std::size_t handshakeBytes_;
    std::size_t heldAbove_ = 0;

    // Long-polling
    std::vector<Packet> buffer_;
    std::size_t bufferHeap_ = 0;  // heap bytes of the queued packets' data
    std::shared_ptr<HttpSession> poll_;
    unsigned pollVersion_ = 11;
    bool pollKeepAlive_ = true;
    bool flushScheduled_ = false;

    // WebSocket
    std::shared_ptr<WsTransport> ws_;
    std::shared_ptr<WsTransport> probe_;
    bool upgrading_ = false;  // probe answered, waiting for the upgrade packet

    Timer heartbeat_;
    unsigned heartbeatGeneration_ = 0;  // a timer handler from an earlier arming does nothing
    bool awaitingPong_ = false;
    Timer upgradeTimer_;
    unsigned upgradeGeneration_ = 0;
    Timer userTimer_;
    unsigned userGeneration_ = 0;
    // Ends a poll held during the upgrade (or, after a client close, the grace period).
    Timer checkTimer_;
    unsigned checkGeneration_ = 0;
    std::chrono::steady_clock::time_point pingDeadline_;
    // Closed by the client without a pending poll: a poll that was sent along with the close
    // still gets its noop for a moment.
    bool noopGrace_ = false;
};

}  // namespace sio::engineio
