#pragma once
#include <string>

#include "desktop/src/platform/FrameQueue.hpp"
#include "game/platform/PushMessaging.hpp"

namespace kw::desktop {

// Push stand-in: no messages arrive on a desktop; the token is stable per installation
// and delivered on the frame loop soon after a listener registers.
class DesktopPush : public platform::PushMessaging {
  public:
    DesktopPush(FrameQueue& queue, std::string token) : queue_(queue), token_(std::move(token)) {}
    void subscribe(const std::string& topic) override { topic_ = topic; }
    void onToken(std::function<void(const std::string& token)> handler) override;
    void onMessage(std::function<void(const std::string& from,
                                      const std::map<std::string, std::string>& data)>) override {}
    const std::string& topic() const { return topic_; }

  private:
    FrameQueue& queue_;
    std::string token_;
    std::string topic_;
};

}  // namespace kw::desktop
