#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "sio/http.hpp"
#include "sio/json.hpp"
#include "sio/options.hpp"
#include "sio/transport_stats.hpp"

namespace sio {

namespace engineio {
class Server;
}
namespace detail {
class ClientConnection;
class NamespaceState;
struct Registry;
}  // namespace detail

// Answers an event the client sent with an acknowledgement callback. Calling it sends the
// ACK once; when the client asked for none it does nothing.
class Ack {
  public:
    Ack() = default;
    explicit Ack(std::function<void(Json)> send) : send_(std::move(send)) {}
    void operator()(Json args = Json::array()) const;
    bool requested() const { return static_cast<bool>(send_); }

  private:
    std::function<void(Json)> send_;
};

// One client connected to one namespace. Handlers run serialized on the connection's strand;
// emit, emitWithAck and disconnect may be called from any thread.
class Socket : public std::enable_shared_from_this<Socket> {
  public:
    using EventHandler = std::function<void(const Json& args, Ack ack)>;
    using AnyHandler = std::function<void(const std::string& event, const Json& args, Ack ack)>;

    const std::string& id() const { return id_; }
    const std::string& nsp() const { return nsp_; }
    const Json& auth() const { return auth_; }
    const std::string& remoteAddress() const { return handshake_->remoteAddress; }
    // The HTTP request that opened the connection: its query, and of its headers those named
    // in ServerOptions::handshakeHeaders.
    const HttpRequest& handshake() const { return *handshake_; }

    void on(const std::string& event, EventHandler handler);
    void onAny(AnyHandler handler);
    void onDisconnect(std::function<void(const std::string& reason)> handler);

    // args is an array of the event's arguments (a single value is sent as one argument).
    void emit(const std::string& event, Json args = Json::array());
    void emitWithAck(const std::string& event, Json args, std::function<void(const Json&)> ack);
    // Leaves the namespace; with closeConnection the whole connection is closed too.
    void disconnect(bool closeConnection = false);
    bool connected() const;

    Socket(std::string id, std::string nsp, Json auth, std::shared_ptr<const HttpRequest> handshake,
           std::weak_ptr<detail::ClientConnection> client);

  private:
    friend class detail::ClientConnection;
    friend class detail::NamespaceState;
    friend class Namespace;

    // Called on the strand by the connection.
    void dispatchEvent(const std::string& event, Json args, Ack ack);
    void dispatchAck(std::uint64_t id, Json args);
    void closed(const std::string& reason);

    const std::string id_, nsp_;
    const Json auth_;
    const std::shared_ptr<const HttpRequest> handshake_;
    const std::weak_ptr<detail::ClientConnection> client_;

    mutable std::mutex mutex_;
    std::map<std::string, std::shared_ptr<EventHandler>, std::less<>> handlers_;
    AnyHandler anyHandler_;
    std::function<void(const std::string&)> disconnectHandler_;
    std::map<std::uint64_t, std::function<void(const Json&)>> acks_;
    std::uint64_t nextAckId_ = 0;
    bool connected_ = true;
};

class Namespace {
  public:
    explicit Namespace(std::string name);
    ~Namespace();
    const std::string& name() const;
    // Called on the new socket's strand before any of its events is delivered.
    void onConnection(std::function<void(std::shared_ptr<Socket>)> handler);
    // Sends the event to every socket connected to this namespace.
    void emit(const std::string& event, Json args = Json::array());
    std::size_t size() const;

  private:
    friend class Server;
    friend class detail::ClientConnection;
    friend struct detail::Registry;
    std::shared_ptr<detail::NamespaceState> state_;
};

class Server {
  public:
    explicit Server(ServerOptions options = {});
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Returns the bound port.
    std::uint16_t start();
    // Stops accepting, closes every connection and joins the threads.
    void stop();
    // "/" is the main namespace; a CONNECT to a namespace never registered here is refused
    // with CONNECT_ERROR {"message":"Invalid namespace"}. Register namespaces before start().
    Namespace& of(const std::string& name);
    void setHttpHandler(HttpHandler handler);
    // Called on a network thread for every transport refusal as it is counted: cheap and
    // thread-safe, please (set before start()).
    void onRefusal(std::function<void(Refusal reason, const std::string& remoteAddress)> handler);
    // The transport's refusal counters by reason and its session and buffered-data gauges, for
    // metrics; any thread.
    TransportStats transportStats() const;

  private:
    std::shared_ptr<detail::Registry> registry_;
    std::unique_ptr<engineio::Server> engine_;
};

}  // namespace sio
