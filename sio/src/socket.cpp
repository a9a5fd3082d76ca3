#include "socketio/client_connection.hpp"

namespace sio {

using socketio::PacketType;

void Ack::operator()(Json args) const {
    if (send_) send_(std::move(args));
}

Socket::Socket(std::string id, std::string nsp, Json auth,
               std::shared_ptr<const HttpRequest> handshake,
               std::weak_ptr<detail::ClientConnection> client)
    : id_(std::move(id)),
      nsp_(std::move(nsp)),
      auth_(std::move(auth)),
      handshake_(std::move(handshake)),
      client_(std::move(client)) {}

void Socket::on(const std::string& event, EventHandler handler) {
    std::lock_guard lock(mutex_);
    handlers_[event] = std::make_shared<EventHandler>(std::move(handler));
}

void Socket::onAny(AnyHandler handler) {
    std::lock_guard lock(mutex_);
    anyHandler_ = std::move(handler);
}

void Socket::onDisconnect(std::function<void(const std::string&)> handler) {
    std::lock_guard lock(mutex_);
    disconnectHandler_ = std::move(handler);
}

namespace {

Json eventData(const std::string& event, Json&& args) {
    Json data = Json::array();
    data.get_ref<Json::array_t&>().reserve(args.is_array() ? args.size() + 1 : 2);
    data.push_back(event);
    if (args.is_array()) {
        for (auto& a : args) data.push_back(std::move(a));
    } else {
        data.push_back(std::move(args));
    }
    return data;
}

}  // namespace

void Socket::emit(const std::string& event, Json args) {
    auto client = client_.lock();
    if (!client) return;
    client->send({PacketType::Event, nsp_, {}, eventData(event, std::move(args))});
}

void Socket::emitWithAck(const std::string& event, Json args,
                         std::function<void(const Json&)> ack) {
    auto client = client_.lock();
    if (!client) return;
    std::uint64_t id;
    {
        std::lock_guard lock(mutex_);
        if (!connected_) return;
        id = nextAckId_++;
        acks_.emplace(id, std::move(ack));
    }
    client->send({PacketType::Event, nsp_, id, eventData(event, std::move(args))});
}

void Socket::disconnect(bool closeConnection) {
    if (auto client = client_.lock()) client->disconnectSocket(nsp_, closeConnection);
}

bool Socket::connected() const {
    std::lock_guard lock(mutex_);
    return connected_;
}

void Socket::dispatchEvent(const std::string& event, Json args, Ack ack) {
    std::shared_ptr<EventHandler> handler;
    AnyHandler any;
    {
        std::lock_guard lock(mutex_);
        auto it = handlers_.find(event);
        if (it != handlers_.end()) {
            handler = it->second;
        } else {
            any = anyHandler_;
        }
    }
    if (handler) {
        (*handler)(args, std::move(ack));
    } else if (any) {
        any(event, args, std::move(ack));
    }
}

void Socket::dispatchAck(std::uint64_t id, Json args) {
    std::function<void(const Json&)> callback;
    {
        std::lock_guard lock(mutex_);
        auto it = acks_.find(id);
        if (it == acks_.end()) return;
        callback = std::move(it->second);
        acks_.erase(it);
    }
    if (callback) callback(args);
}

void Socket::closed(const std::string& reason) {
    std::function<void(const std::string&)> handler;
    {
        std::lock_guard lock(mutex_);
        if (!connected_) return;
        connected_ = false;
        handler = std::move(disconnectHandler_);
    }
    if (auto client = client_.lock()) {
        if (auto ns = client->registryFind(nsp_)) ns->remove(this);
    }
    if (handler) handler(reason);
    // Handlers often hold the socket itself: drop them so it can go.
    std::lock_guard lock(mutex_);
    handlers_.clear();
    anyHandler_ = nullptr;
    disconnectHandler_ = nullptr;
    acks_.clear();
}

}  // namespace sio
