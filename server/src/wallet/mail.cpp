#include "server/src/wallet/mail.hpp"

#include <ctime>

namespace kw::server {
namespace {

std::string base64(const std::string& in) {
    static const char* table = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    for (; i + 2 < in.size(); i += 3) {
        const unsigned v = (static_cast<unsigned char>(in[i]) << 16) |
                           (static_cast<unsigned char>(in[i + 1]) << 8) |
                           static_cast<unsigned char>(in[i + 2]);
        out += table[(v >> 18) & 63];
        out += table[(v >> 12) & 63];
        out += table[(v >> 6) & 63];
        out += table[v & 63];
    }
    if (i < in.size()) {
        unsigned v = static_cast<unsigned char>(in[i]) << 16;
        if (i + 1 < in.size()) v |= static_cast<unsigned char>(in[i + 1]) << 8;
        out += table[(v >> 18) & 63];
        out += table[(v >> 12) & 63];
        out += i + 1 < in.size() ? table[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// A header value without line breaks (the values here are the server's own, but a header
// must never be able to start another).
std::string headerValue(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != '\r' && c != '\n') out += c;
    return out;
}

std::string rfc5322Date(std::int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    static const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s, %02d %s %04d %02d:%02d:%02d +0000", days[tm.tm_wday],
                  tm.tm_mday, months[tm.tm_mon], tm.tm_year + 1900, tm.tm_hour, tm.tm_min,
                  tm.tm_sec);
    return buf;
}

}  // namespace

std::string withdrawalBody(const WithdrawalForm& form) {
    return "User Name :- " + form.name + "\n Number :- " + form.number + "\n GMail :- " +
           form.mail + "\n Address :- " + form.address;
}

std::string mimeMessage(const MailMessage& message, std::int64_t unixSeconds) {
    std::string body;
    for (char c : message.body) {
        if (c == '\n') body += '\r';
        body += c;
    }
    const std::string encoded = base64(body);
    std::string out;
    out += "Date: " + rfc5322Date(unixSeconds) + "\r\n";
    out += "From: <" + headerValue(message.from) + ">\r\n";
    out += "To: <" + headerValue(message.to) + ">\r\n";
    out += "Subject: " + headerValue(message.subject) + "\r\n";
    out += "Message-ID: <" + headerValue(message.messageId) + ">\r\n";
    out += "X-Kwelmora-Account: " + headerValue(message.account) + "\r\n";
    out += "MIME-Version: 1.0\r\n";
    out += "Content-Type: text/plain; charset=UTF-8\r\n";
    out += "Content-Transfer-Encoding: base64\r\n";
    out += "\r\n";
    for (std::size_t i = 0; i < encoded.size(); i += 76) out += encoded.substr(i, 76) + "\r\n";
    return out;
}

}  // namespace kw::server
