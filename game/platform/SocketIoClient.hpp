#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace kw::platform {

// The game's one Socket.IO connection. Every callback runs on the frame loop
// (the adapter posts to the game's EventQueue).
class SocketIoClient {
  public:
    using Json = nlohmann::json;
    using EventHandler = std::function<void(const Json& payload)>;

    virtual ~SocketIoClient() = default;
    // Sets the server address (http(s):// or ws(s)://) used by the next connect().
    virtual void configure(const std::string& url) = 0;
    virtual void connect() = 0;
    virtual void close() = 0;
    // Emits an event with one JSON argument. Emits made while disconnected are sent once connected.
    virtual void emit(const std::string& event, const Json& payload) = 0;
    // One handler per event name; a later registration replaces the earlier one.
    virtual void on(const std::string& event, EventHandler handler) = 0;
    virtual void onConnect(std::function<void()> handler) = 0;
    virtual void onDisconnect(std::function<void(const std::string& reason)> handler) = 0;
};

}  // namespace kw::platform
