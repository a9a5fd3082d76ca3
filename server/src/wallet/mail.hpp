#pragma once
// The cash-withdrawal mail: its subject and four-line body, and the message as it goes to the
// mail server (headers and a base64 body in UTF-8, lines ending in CRLF).
#include <cstdint>
#include <string>

namespace kw::server {

struct WithdrawalForm {
    std::string name, number, mail, address;
};

struct MailMessage {
    std::string from;
    std::string to;
    std::string subject;
    std::string body;       // plain text, lines ending in "\n"
    std::string account;    // the account it is tied to (a header of its own)
    std::string messageId;  // the "Message-ID" without angle brackets
};

inline constexpr const char* kWithdrawalSubject = "PLAY AND EARN MONEY USER CASH WITHDRSWAL";

// "User Name :- NAME\n Number :- NUMBER\n GMail :- MAIL\n Address :- ADDRESS".
std::string withdrawalBody(const WithdrawalForm& form);

// The whole message, ready for the SMTP DATA command. `unixSeconds` dates it.
std::string mimeMessage(const MailMessage& message, std::int64_t unixSeconds);

}  // namespace kw::server
