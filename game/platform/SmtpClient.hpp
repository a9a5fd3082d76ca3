#pragma once
#include <functional>
#include <string>
#include <vector>

namespace kw::platform {

struct MailMessage {
    std::string from;
    std::vector<std::string> to;
    std::string subject;
    std::string body;
};

// Sends mail over SMTP with STARTTLS and login. The account and its password are
// platform settings; they never pass through the core. Completion runs on the frame loop.
class SmtpClient {
  public:
    virtual ~SmtpClient() = default;
    virtual void send(const MailMessage& message,
                      std::function<void(bool sent, const std::string& error)> done) = 0;
};

}  // namespace kw::platform
