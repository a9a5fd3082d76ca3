#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sio/http.hpp"
#include "sio/options.hpp"
#include "sio/transport_stats.hpp"

// A plain Engine.IO v4 server: sessions over HTTP long-polling and WebSocket, with the upgrade
// between them and the heartbeat. sio::Server builds Socket.IO on top of it.
namespace sio::engineio {

class EngineCore;

// One Engine.IO session. Callbacks run serialized on the session's strand; send and close
// may be called from any thread.
class Connection {
  public:
    virtual ~Connection() = default;
    virtual const std::string& id() const = 0;
    virtual const std::string& remoteAddress() const = 0;
    // The request that opened the session: its target and query, and of its headers those
    // named in ServerOptions::handshakeHeaders.
    virtual const HttpRequest& handshake() const = 0;
    // The same request, for holders that may outlive the connection.
    virtual std::shared_ptr<const HttpRequest> sharedHandshake() const = 0;
    virtual void send(std::string data, bool binary = false) = 0;
    // Sends a message given as its complete frame ("4" followed by the text) and then the
    // binary messages, with nothing from other threads in between.
    virtual void sendFrames(std::string textFrame, std::vector<std::string> binaries) = 0;
    // Closes after what is queued has been sent.
    virtual void close() = 0;
    // Runs fn on the session's strand (inline when already there).
    virtual void post(std::function<void()> fn) = 0;
    // Runs fn once on the strand after delay, unless the session has closed; a later call
    // replaces an earlier one.
    virtual void setTimer(std::chrono::milliseconds delay, std::function<void()> fn) = 0;
    // Set from the connection callback: nothing is delivered before it returns.
    virtual void setHandlers(std::function<void(std::string&& data, bool binary)> onMessage,
                             std::function<void(const std::string& reason)> onClose) = 0;
    // From a callback (on the strand): the bytes the layer above holds for this session, such
    // as a packet waiting for its attachments; counted in the server's buffered-data budget.
    virtual void holdBytes(std::size_t bytes) = 0;
    // From a callback: closes at once because the peer broke the protocol or a limit; counted
    // under reason and reported to the close handler as "parse error".
    virtual void reject(Refusal reason) = 0;
};

class Server {
  public:
    explicit Server(ServerOptions options);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    void onConnection(std::function<void(std::shared_ptr<Connection>)> handler);
    void setHttpHandler(HttpHandler handler);
    // Called on a network thread for every refusal as it is counted (set before start()).
    void onRefusal(std::function<void(Refusal reason, const std::string& remoteAddress)> handler);
    std::uint16_t start();
    void stop();
    // The refusal counters and the session and buffered-data gauges; any thread.
    TransportStats transportStats() const;

  private:
    std::shared_ptr<EngineCore> core_;
};

}  // namespace sio::engineio
