/*
 * Splits a server URL into the parts the client connects with, and builds the Host header value
 * and the Engine.IO request target. parseServerUrl() works on views of its input, cutting off
 * scheme, authority and tail in turn, and stops at the first error. The functions share no state.
 */
#include "url.hpp"

#include <algorithm>
#include <boost/asio/ip/address.hpp>
#include <cctype>

namespace sio::client_detail {

namespace {

// The lambda takes an unsigned char because std::tolower() is undefined for negative values, which
// a plain char may hold.
std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace

std::optional<ServerUrl> parseServerUrl(std::string_view url, std::string& error) {
    // Lets each check below end the parse in one statement. On success the caller's error string
    // is left as it was.
    auto fail = [&](std::string msg) -> std::optional<ServerUrl> {
        error = std::move(msg);
        return std::nullopt;
    };
    auto schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos) return fail("url has no scheme");
    std::string scheme = lower(url.substr(0, schemeEnd));
    ServerUrl out;
    uint16_t defaultPort = 0;
    if (scheme == "http" || scheme == "ws") {
        defaultPort = 80;
    } else if (scheme == "https" || scheme == "wss") {
        out.secure = true;
        defaultPort = 443;
    } else {
        return fail("unsupported url scheme '" + scheme + "'");
    }
    std::string_view rest = url.substr(schemeEnd + 3);
    // After the scheme, "Host:8443/a?b=1#c" splits into the authority "Host:8443" and the tail
    // "/a?b=1#c", which end up as host "host", port 8443, path "/a" and query "b=1".
    auto authorityEnd = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, authorityEnd);
    std::string_view tail =
        authorityEnd == std::string_view::npos ? std::string_view{} : rest.substr(authorityEnd);
    if (authority.find('@') != std::string_view::npos)
        return fail("user information in the url is not supported");

    std::string_view portText;
    // An IPv6 address has colons of its own, so the port is looked for only behind the bracket:
    // "[::1]:80" gives host "::1" and port text "80".
    if (!authority.empty() && authority.front() == '[') {
        auto close = authority.find(']');
        if (close == std::string_view::npos) return fail("unterminated IPv6 address in url");
        out.host = std::string(authority.substr(1, close - 1));
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') return fail("unexpected text after IPv6 address");
            portText = after.substr(1);
            if (portText.empty()) return fail("empty port in url");
        }
    } else {
        auto colon = authority.rfind(':');
        if (colon != std::string_view::npos) {
            portText = authority.substr(colon + 1);
            if (portText.empty()) return fail("empty port in url");
            authority = authority.substr(0, colon);
        }
        out.host = lower(authority);
    }
    if (out.host.empty()) return fail("url has no host");
    if (out.host.find_first_of(" \t\r\n/\\") != std::string::npos)
        return fail("invalid host in url");

    out.port = defaultPort;
    if (!portText.empty()) {
        unsigned long value = 0;
        for (char c : portText) {
            if (c < '0' || c > '9') return fail("invalid port in url");
            value = value * 10 + static_cast<unsigned long>(c - '0');
            // Testing after each digit keeps the value small, so a long run of digits cannot
            // overflow; 70000 is refused at its fifth digit.
            if (value > 65535) return fail("port out of range in url");
        }
        if (value == 0) return fail("port out of range in url");
        out.port = static_cast<uint16_t>(value);
    }

    // The fragment is cut first, so that a '?' inside it is not taken for the start of a query.
    auto hash = tail.find('#');
    if (hash != std::string_view::npos) tail = tail.substr(0, hash);
    auto q = tail.find('?');
    // Without a '?' the position is npos, and substr() takes the whole tail.
    std::string_view path = tail.substr(0, q);
    if (q != std::string_view::npos) out.query = std::string(tail.substr(q + 1));
    out.path = path.empty() ? "/" : std::string(path);
    if (out.path.find_first_of(" \t\r\n") != std::string::npos ||
        out.query.find_first_of(" \t\r\n") != std::string::npos)
        return fail("whitespace in url path or query");
    return out;
}

std::string hostHeader(const ServerUrl& url) {
    // Puts back the brackets that parsing removed: "::1" on port 8080 gives "[::1]:8080".
    std::string host = url.host.find(':') != std::string::npos ? "[" + url.host + "]" : url.host;
    uint16_t defaultPort = url.secure ? 443 : 80;
    if (url.port != defaultPort) host += ":" + std::to_string(url.port);
    return host;
}

std::string engineTarget(const std::string& enginePath, const std::string& params,
                         const std::string& userQuery) {
    // "socket.io" becomes "/socket.io/". The leading slash also guarantees that back() below has a
    // character to read when the path is empty.
    std::string target =
        enginePath.empty() || enginePath.front() != '/' ? "/" + enginePath : enginePath;
    if (target.back() != '/') target += '/';
    target += '?';
    target += params;
    if (!userQuery.empty()) {
        target += '&';
        target += userQuery;
    }
    return target;
}

bool isIpLiteral(const std::string& host) {
    boost::system::error_code ec;
    boost::asio::ip::make_address(host, ec);
    return !ec;
}

}  // namespace sio::client_detail
