#include "socketio/registry.hpp"

namespace sio::detail {

void NamespaceState::setConnectionHandler(std::function<void(std::shared_ptr<Socket>)> handler) {
    std::lock_guard lock(mutex_);
    handler_ = std::move(handler);
}

std::function<void(std::shared_ptr<Socket>)> NamespaceState::connectionHandler() {
    std::lock_guard lock(mutex_);
    return handler_;
}

void NamespaceState::add(const std::shared_ptr<Socket>& socket) {
    std::lock_guard lock(mutex_);
    sockets_.emplace(socket.get(), socket);
}

void NamespaceState::remove(Socket* socket) {
    std::lock_guard lock(mutex_);
    sockets_.erase(socket);
}

std::vector<std::shared_ptr<Socket>> NamespaceState::sockets() {
    std::vector<std::shared_ptr<Socket>> out;
    std::lock_guard lock(mutex_);
    out.reserve(sockets_.size());
    for (auto& [raw, weak] : sockets_)
        if (auto s = weak.lock()) out.push_back(std::move(s));
    return out;
}

std::size_t NamespaceState::size() {
    std::lock_guard lock(mutex_);
    return sockets_.size();
}

std::shared_ptr<NamespaceState> Registry::find(const std::string& name) {
    std::lock_guard lock(mutex);
    auto it = namespaces.find(name);
    return it == namespaces.end() ? nullptr : it->second->state_;
}

}  // namespace sio::detail
