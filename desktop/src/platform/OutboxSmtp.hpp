#pragma once
#include <filesystem>

#include "desktop/src/platform/FrameQueue.hpp"
#include "game/platform/SmtpClient.hpp"

namespace kw::desktop {

// Mail stand-in until a mail account is configured: each message is written as a file
// into the outbox folder, where a developer can read it.
class OutboxSmtp : public platform::SmtpClient {
  public:
    OutboxSmtp(FrameQueue& queue, std::filesystem::path outbox)
        : queue_(queue), outbox_(std::move(outbox)) {}
    void send(const platform::MailMessage& message,
              std::function<void(bool sent, const std::string& error)> done) override;

  private:
    FrameQueue& queue_;
    std::filesystem::path outbox_;
    int sequence_ = 0;
};

}  // namespace kw::desktop
