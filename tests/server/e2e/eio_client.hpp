#pragma once
// A minimal Socket.IO client over an Engine.IO WebSocket, written from the wire protocol so
// the server's tests depend on no client library: open, CONNECT to "/", EVENT packets out
// and in, and pong replies to the server's pings.
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kwtest {

class EioClient {
  public:
    explicit EioClient(std::uint16_t port);
    ~EioClient();

    void emit(const std::string& event, const nlohmann::json& payload);
    // Several events back to back, as a client flushing its queue does.
    void emitBatch(const std::vector<std::pair<std::string, nlohmann::json>>& events);
    // Sends one raw Engine.IO packet as it is.
    void sendRaw(const std::string& packet);
    // Waits for the next event of that name; throws after the timeout (generous).
    nlohmann::json waitFor(const std::string& event);
    // Waits for the next event of any of those names; returns its name and payload.
    std::pair<std::string, nlohmann::json> waitForAny(const std::vector<std::string>& events);
    // Reads until the server closes the connection; returns the events of that name.
    std::vector<nlohmann::json> collectUntilClosed(const std::string& event);
    // Events received so far that no waitFor took (of one name).
    std::size_t pending() const { return events_.size(); }
    std::size_t pending(const std::string& event) const;
    // Takes the events of that name received so far.
    std::vector<nlohmann::json> take(const std::string& event);

  private:
    std::string read();

    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::deque<std::pair<std::string, nlohmann::json>> events_;
};

}  // namespace kwtest
