#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "desktop/src/platform/FrameQueue.hpp"
#include "game/platform/SocketIoClient.hpp"

namespace sio {
class Client;
}

namespace kw::desktop {

class Reachability;

// The game's Socket.IO connection through the sio client, whose network thread hands
// every event to the frame loop. Handlers and emits given before connect() are kept
// and applied once the client exists.
class SioSocket : public platform::SocketIoClient {
  public:
    SioSocket(FrameQueue& queue, const Reachability& reachability);
    ~SioSocket() override;

    void configure(const std::string& url) override;
    void connect() override;
    void close() override;
    void emit(const std::string& event, const Json& payload) override;
    void on(const std::string& event, EventHandler handler) override;
    void onConnect(std::function<void()> handler) override;
    void onDisconnect(std::function<void(const std::string& reason)> handler) override;

    // Closes the connection and forgets every handler (a restart begins a new World).
    void reset();

  private:
    void attach(const std::string& event);

    FrameQueue& queue_;
    const Reachability& reachability_;
    std::string url_;
    std::unique_ptr<sio::Client> client_;
    // Handlers live here, so a handler replaced later is the one an event reaches.
    std::shared_ptr<std::map<std::string, EventHandler>> handlers_;
    std::shared_ptr<std::function<void()>> connectHandler_;
    std::shared_ptr<std::function<void(const std::string&)>> disconnectHandler_;
    std::vector<std::pair<std::string, Json>> waiting_;
};

}  // namespace kw::desktop
