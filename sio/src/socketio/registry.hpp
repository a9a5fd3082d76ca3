#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "sio/server.hpp"

namespace sio::detail {

// The shared side of a namespace: its connection handler and its connected sockets.
class NamespaceState {
  public:
    explicit NamespaceState(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

    void setConnectionHandler(std::function<void(std::shared_ptr<Socket>)> handler);
    std::function<void(std::shared_ptr<Socket>)> connectionHandler();
    void add(const std::shared_ptr<Socket>& socket);
    void remove(Socket* socket);
    std::vector<std::shared_ptr<Socket>> sockets();
    std::size_t size();

  private:
    const std::string name_;
    std::mutex mutex_;
    std::function<void(std::shared_ptr<Socket>)> handler_;
    std::unordered_map<Socket*, std::weak_ptr<Socket>> sockets_;
};

struct Registry {
    ServerOptions options;
    std::mutex mutex;
    std::map<std::string, std::unique_ptr<Namespace>> namespaces;

    std::shared_ptr<NamespaceState> find(const std::string& name);
};

}  // namespace sio::detail
