#pragma once
// A small blocking HTTP/1.1 client for loopback tests: one request per connection.
#include <cstdint>
#include <map>
#include <string>

namespace kwtest {

struct HttpResult {
    int status = 0;
    std::map<std::string, std::string> headers;  // lower-case names
    std::string body;
    std::string header(const std::string& name) const {
        auto it = headers.find(name);
        return it == headers.end() ? std::string() : it->second;
    }
};

// Sends `raw` (a complete request) and reads the answer until the server closes.
HttpResult httpRaw(std::uint16_t port, const std::string& raw);

HttpResult http(std::uint16_t port, const std::string& method, const std::string& target,
                const std::map<std::string, std::string>& headers = {},
                const std::string& body = "");

}  // namespace kwtest
