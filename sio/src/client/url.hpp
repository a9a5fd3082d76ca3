#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sio::client_detail {

// A server address as the client uses it: where to connect and how.
struct ServerUrl {
    bool secure = false;  // https / wss
    std::string host;     // without brackets for IPv6 literals
    uint16_t port = 0;
    std::string path;   // the URL's path, "/" when absent
    std::string query;  // without the leading '?', may be empty
};

// Parses "http://", "https://", "ws://" and "wss://" URLs. Returns nullopt and sets `error`
// for anything else (unknown scheme, missing host, bad port, user info).
std::optional<ServerUrl> parseServerUrl(std::string_view url, std::string& error);

// The "host[:port]" value of the Host header (port omitted when it is the scheme's default).
std::string hostHeader(const ServerUrl& url);

// Builds an Engine.IO request target: `enginePath` (normalized to end in '/'), the protocol
// parameters, then the URL's own query.
std::string engineTarget(const std::string& enginePath, const std::string& params,
                         const std::string& userQuery);

// True when `host` is an IPv4 or IPv6 literal.
bool isIpLiteral(const std::string& host);

}  // namespace sio::client_detail
