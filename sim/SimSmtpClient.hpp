/*
 * Records outgoing mail and posts a scripted outcome to the event queue, so the callback does not
 * run inside send().
 */
#pragma once
#include <string>
#include <vector>

#include "game/platform/SmtpClient.hpp"
#include "sim/SimEvents.hpp"

namespace kw::sim {

// Mail without a server: keeps every message and answers with the scripted result
// through the EventQueue.
class SimSmtpClient : public platform::SmtpClient {
  public:
    explicit SimSmtpClient(SimEvents& events) : events_(events) {}

    void send(const platform::MailMessage& message,
              std::function<void(bool sent, const std::string& error)> done) override {
        messages_.push_back(message);
        // The outcome is copied when send() is called, so a later setResult() affects only later
        // messages.
        events_.post([done = std::move(done), sent = sent_, error = error_] {
            if (done) done(sent, error);
        });
    }

    void setResult(bool sent, std::string error = "") {
        sent_ = sent;
        // Success always clears the error, and a failure always has one: setResult(false) stores
        // the 535 text, while setResult(true, "x") stores an empty string.
        error_ = sent ? "" : (error.empty() ? "535 Authentication failed" : std::move(error));
    }
    const std::vector<platform::MailMessage>& messages() const { return messages_; }

  private:
    SimEvents& events_;
    bool sent_ = true;
    std::string error_;
    std::vector<platform::MailMessage> messages_;
};

}  // namespace kw::sim
