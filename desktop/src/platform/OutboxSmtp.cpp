/*
 * Writes each message to its own file at once, then posts the outcome to the frame queue.
 */
#include "desktop/src/platform/OutboxSmtp.hpp"

#include <QDateTime>
#include <fstream>

namespace kw::desktop {

void OutboxSmtp::send(const platform::MailMessage& message,
                      std::function<void(bool sent, const std::string& error)> done) {
    // The error is not checked here: if the folder cannot be made, the file fails to open and done
    // gets false.
    std::error_code ec;
    std::filesystem::create_directories(outbox_, ec);
    // The sequence number keeps apart messages sent within the same second.
    const auto file =
        outbox_ / (QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss").toStdString() + "-" +
                   std::to_string(++sequence_) + ".eml");
    std::ofstream out(file, std::ios::trunc);
    out << "From: " << message.from << "\r\nTo: ";
    for (std::size_t i = 0; i < message.to.size(); ++i) out << (i ? ", " : "") << message.to[i];
    out << "\r\nSubject: " << message.subject << "\r\n\r\n" << message.body;
    const bool written = static_cast<bool>(out);
    if (done)
        queue_.post(
            [done, written] { done(written, written ? "" : "the outbox cannot be written"); });
}

}  // namespace kw::desktop
