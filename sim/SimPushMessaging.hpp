#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/platform/PushMessaging.hpp"

namespace kw::sim {

// Push messaging. Notices call the game's handler at once, from the test's own call,
// the way the service calls in from its own thread; they do not wait for a frame. A
// token delivered before the game registered its handler reaches the handler when it
// registers, as the service does.
class SimPushMessaging : public platform::PushMessaging {
  public:
    using MessageHandler =
        std::function<void(const std::string& from, const std::map<std::string, std::string>&)>;

    void subscribe(const std::string& topic) override { topics_.push_back(topic); }
    void onToken(std::function<void(const std::string& token)> handler) override;
    void onMessage(MessageHandler handler) override { onMessage_ = std::move(handler); }

    void deliverToken(const std::string& token);
    // False when the game has no message handler.
    bool deliverMessage(const std::string& from, const std::map<std::string, std::string>& data);

    const std::vector<std::string>& topics() const { return topics_; }
    bool hasTokenHandler() const { return static_cast<bool>(onToken_); }

    void newRun();

  private:
    std::vector<std::string> topics_;
    std::function<void(const std::string&)> onToken_;
    MessageHandler onMessage_;
    std::optional<std::string> waitingToken_;
};

}  // namespace kw::sim
