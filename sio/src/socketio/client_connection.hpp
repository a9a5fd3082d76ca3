#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "sio/engine_server.hpp"
#include "sio/server.hpp"
#include "sio/socketio_codec.hpp"
#include "socketio/registry.hpp"

namespace sio::detail {

// The Socket.IO side of one Engine.IO connection: decodes packets, joins namespaces and
// routes events and acks to the namespace sockets. Runs on the connection's strand.
class ClientConnection : public std::enable_shared_from_this<ClientConnection> {
  public:
    ClientConnection(std::shared_ptr<engineio::Connection> connection,
                     std::shared_ptr<Registry> registry);

    void start();
    // Any thread.
    void send(socketio::Packet&& packet);
    void sendEncoded(std::string frame, std::vector<std::string> attachments);
    void disconnectSocket(const std::string& nsp, bool closeConnection);
    const engineio::Connection& connection() const { return *connection_; }
    std::shared_ptr<NamespaceState> registryFind(const std::string& nsp) {
        return registry_->find(nsp);
    }

  private:
    using Clock = std::chrono::steady_clock;

    void onMessage(std::string&& data, bool binary);
    // The connection's one timer serves two deadlines: joining a namespace and a packet's
    // attachments. Armed for the earlier of them.
    void armTimer();
    void onTimer();
    void onClose(const std::string& reason);
    void handle(socketio::Packet&& packet);
    void onConnect(const std::string& nsp, std::optional<Json>&& auth);

    const std::shared_ptr<engineio::Connection> connection_;
    const std::shared_ptr<Registry> registry_;
    socketio::Decoder decoder_;
    std::map<std::string, std::shared_ptr<Socket>, std::less<>> sockets_;
    std::optional<Clock::time_point> connectDeadline_;
    std::optional<Clock::time_point> attachmentDeadline_;
    bool closed_ = false;
};

}  // namespace sio::detail
