#include "sio/server.hpp"

#include "sio/engine_server.hpp"
#include "socketio/client_connection.hpp"
#include "socketio/registry.hpp"

namespace sio {

Namespace::Namespace(std::string name)
    : state_(std::make_shared<detail::NamespaceState>(std::move(name))) {}

Namespace::~Namespace() = default;

const std::string& Namespace::name() const {
    return state_->name();
}

void Namespace::onConnection(std::function<void(std::shared_ptr<Socket>)> handler) {
    state_->setConnectionHandler(std::move(handler));
}

void Namespace::emit(const std::string& event, Json args) {
    const auto sockets = state_->sockets();
    if (sockets.empty()) return;
    Json data = Json::array({event});
    if (args.is_array()) {
        for (auto& a : args) data.push_back(std::move(a));
    } else {
        data.push_back(std::move(args));
    }
    // Encoded once for everyone.
    auto encoded = socketio::encode(
        socketio::Packet{socketio::PacketType::Event, name(), {}, std::move(data)}, "4");
    for (const auto& socket : sockets) {
        if (auto client = socket->client_.lock())
            client->sendEncoded(encoded.text, encoded.attachments);
    }
}

std::size_t Namespace::size() const {
    return state_->size();
}

Server::Server(ServerOptions options)
    : registry_(std::make_shared<detail::Registry>()),
      engine_(std::make_unique<engineio::Server>(options)) {
    registry_->options = options;
    of("/");
    auto registry = registry_;
    engine_->onConnection([registry](std::shared_ptr<engineio::Connection> connection) {
        std::make_shared<detail::ClientConnection>(std::move(connection), registry)->start();
    });
}

Server::~Server() {
    stop();
}

std::uint16_t Server::start() {
    return engine_->start();
}

void Server::stop() {
    engine_->stop();
}

Namespace& Server::of(const std::string& name) {
    std::string key = name.empty() ? "/" : name;
    if (key.front() != '/') key.insert(key.begin(), '/');
    std::lock_guard lock(registry_->mutex);
    auto& slot = registry_->namespaces[key];
    if (!slot) slot = std::make_unique<Namespace>(key);
    return *slot;
}

void Server::setHttpHandler(HttpHandler handler) {
    engine_->setHttpHandler(std::move(handler));
}

void Server::onRefusal(std::function<void(Refusal, const std::string&)> handler) {
    engine_->onRefusal(std::move(handler));
}

TransportStats Server::transportStats() const {
    return engine_->transportStats();
}

}  // namespace sio
