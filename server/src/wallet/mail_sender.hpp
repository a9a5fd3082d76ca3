#pragma once
// Sends one message to the game's mailbox over SMTP with libcurl: port 587 by default, the
// connection upgraded with STARTTLS (a server that does not offer it is not used), the
// certificate and the host name verified (against the system's CAs or `smtp_ca_file`), and a
// login with the mailbox address and the password from the server's secret settings. The
// password is handed to libcurl only; it is never logged.
#include "server/src/config.hpp"

#include <string>

namespace kw::server {

class SmtpSender {
  public:
    explicit SmtpSender(const ServerConfig& config);

    // Sends `mime` (a whole message, lines ending in CRLF) from and to the mailbox. False, with
    // `error` saying why, when the mail server did not take it.
    bool send(const std::string& mime, std::string& error) const;

  private:
    std::string url_;
    std::string user_;
    Secret password_;
    std::string caFile_;
};

}  // namespace kw::server
