#include "server/src/identity/https_fetch.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cstring>
#include <memory>

namespace kw::server {
namespace {

using Clock = std::chrono::steady_clock;

struct Address {
    std::string host, port, target;
};

Address parseUrl(const std::string& url) {
    if (url.rfind("https://", 0) != 0) throw HttpsError("not an https:// address");
    const std::string rest = url.substr(8);
    const auto slash = rest.find_first_of("/?");
    std::string authority = rest.substr(0, slash);
    Address a;
    a.target = slash == std::string::npos ? "/" : rest.substr(slash);
    if (a.target[0] == '?') a.target = "/" + a.target;
    if (authority.find('@') != std::string::npos) throw HttpsError("credentials in the address");
    if (!authority.empty() && authority[0] == '[') {
        const auto close = authority.find(']');
        if (close == std::string::npos) throw HttpsError("malformed address");
        a.host = authority.substr(1, close - 1);
        const std::string after = authority.substr(close + 1);
        a.port = after.size() > 1 && after[0] == ':' ? after.substr(1) : "443";
    } else {
        const auto colon = authority.rfind(':');
        a.host = authority.substr(0, colon);
        a.port = colon == std::string::npos ? "443" : authority.substr(colon + 1);
    }
    if (a.host.empty() || a.port.empty()) throw HttpsError("malformed address");
    for (char c : a.target)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f)
            throw HttpsError("malformed address");
    return a;
}

int remainingMs(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) throw HttpsError("timed out");
    return static_cast<int>(left);
}

void waitFor(int fd, short events, Clock::time_point deadline) {
    pollfd p{fd, events, 0};
    for (;;) {
        const int n = ::poll(&p, 1, remainingMs(deadline));
        if (n > 0) return;
        if (n == 0) throw HttpsError("timed out");
        if (errno != EINTR) throw HttpsError("poll failed");
    }
}

struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

int connectTo(const Address& a, Clock::time_point deadline, Fd& out) {
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_family = AF_UNSPEC;
    addrinfo* list = nullptr;
    // Name resolution is not bounded by the deadline (getaddrinfo has no time-out); the
    // resolver's own time-outs apply.
    if (::getaddrinfo(a.host.c_str(), a.port.c_str(), &hints, &list) != 0 || !list)
        throw HttpsError("cannot resolve the host");
    std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> guard(list, ::freeaddrinfo);
    std::string failure = "cannot connect";
    for (addrinfo* ai = list; ai; ai = ai->ai_next) {
        Fd fd;
        fd.fd = ::socket(ai->ai_family, ai->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK,
                         ai->ai_protocol);
        if (fd.fd < 0) continue;
        if (::connect(fd.fd, ai->ai_addr, ai->ai_addrlen) != 0) {
            if (errno != EINPROGRESS) continue;
            waitFor(fd.fd, POLLOUT, deadline);
            int err = 0;
            socklen_t len = sizeof err;
            if (::getsockopt(fd.fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0 || err != 0) continue;
        }
        out.fd = fd.fd;
        fd.fd = -1;
        return out.fd;
    }
    throw HttpsError(failure);
}

struct SslDeleter {
    void operator()(SSL* s) const { SSL_free(s); }
    void operator()(SSL_CTX* c) const { SSL_CTX_free(c); }
};

std::string sslReason() {
    const unsigned long e = ERR_get_error();
    ERR_clear_error();
    if (!e) return "";
    char buf[256];
    ERR_error_string_n(e, buf, sizeof buf);
    return buf;
}

// Runs one non-blocking TLS operation until it completes, waiting on the socket as asked.
template <class Op>
int drive(SSL* ssl, int fd, Clock::time_point deadline, Op op) {
    for (;;) {
        const int r = op();
        if (r > 0) return r;
        const int err = SSL_get_error(ssl, r);
        if (err == SSL_ERROR_WANT_READ)
            waitFor(fd, POLLIN, deadline);
        else if (err == SSL_ERROR_WANT_WRITE)
            waitFor(fd, POLLOUT, deadline);
        else if (err == SSL_ERROR_ZERO_RETURN)
            return 0;
        else if (err == SSL_ERROR_SYSCALL && ERR_peek_error() == 0)
            return 0;  // closed without close_notify: the body's end is checked by the caller
        else
            throw HttpsError("TLS failure " + sslReason());
    }
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return "";
    const auto e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

std::string decodeChunked(const std::string& raw, std::size_t limit) {
    std::string out;
    std::size_t pos = 0;
    for (;;) {
        const auto eol = raw.find("\r\n", pos);
        if (eol == std::string::npos) throw HttpsError("malformed chunked answer");
        std::size_t size = 0;
        const std::string line = raw.substr(pos, eol - pos);
        std::size_t i = 0;
        for (; i < line.size() && std::isxdigit(static_cast<unsigned char>(line[i])); ++i) {
            size = size * 16 + static_cast<std::size_t>(std::stoi(line.substr(i, 1), nullptr, 16));
            if (size > limit) throw HttpsError("answer too large");
        }
        if (i == 0) throw HttpsError("malformed chunked answer");
        pos = eol + 2;
        if (size == 0) return out;
        if (raw.size() < pos + size + 2) throw HttpsError("truncated answer");
        out.append(raw, pos, size);
        if (out.size() > limit) throw HttpsError("answer too large");
        pos += size + 2;
    }
}

}  // namespace

std::string formEncode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

HttpsResponse httpsFetch(const HttpsRequest& request, const HttpsLimits& limits) {
    const auto deadline = Clock::now() + limits.timeout;
    const Address address = parseUrl(request.url);

    std::unique_ptr<SSL_CTX, SslDeleter> ctx(SSL_CTX_new(TLS_client_method()));
    if (!ctx) throw HttpsError("TLS setup failed");
    SSL_CTX_set_min_proto_version(ctx.get(), TLS1_2_VERSION);
    SSL_CTX_set_verify(ctx.get(), SSL_VERIFY_PEER, nullptr);
    const int loaded = limits.caFile.empty() ? SSL_CTX_set_default_verify_paths(ctx.get())
                                             : SSL_CTX_load_verify_locations(
                                                   ctx.get(), limits.caFile.c_str(), nullptr);
    if (loaded != 1) throw HttpsError("cannot load the trusted CAs");

    Fd fd;
    connectTo(address, deadline, fd);
    std::unique_ptr<SSL, SslDeleter> ssl(SSL_new(ctx.get()));
    if (!ssl || SSL_set_fd(ssl.get(), fd.fd) != 1) throw HttpsError("TLS setup failed");
    in6_addr ip6{};
    in_addr ip4{};
    const bool isIp = ::inet_pton(AF_INET, address.host.c_str(), &ip4) == 1 ||
                      ::inet_pton(AF_INET6, address.host.c_str(), &ip6) == 1;
    if (isIp) {
        if (X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl.get()), address.host.c_str()) != 1)
            throw HttpsError("TLS setup failed");
    } else {
        SSL_set_tlsext_host_name(ssl.get(), address.host.c_str());
        if (SSL_set1_host(ssl.get(), address.host.c_str()) != 1)
            throw HttpsError("TLS setup failed");
    }
    ERR_clear_error();
    drive(ssl.get(), fd.fd, deadline, [&] { return SSL_connect(ssl.get()); });
    if (SSL_get_verify_result(ssl.get()) != X509_V_OK)
        throw HttpsError(std::string("certificate not trusted: ") +
                         X509_verify_cert_error_string(SSL_get_verify_result(ssl.get())));

    std::string out = request.method + " " + address.target + " HTTP/1.1\r\nHost: " + address.host +
                      "\r\nConnection: close\r\nAccept: application/json\r\n";
    for (const auto& [name, value] : request.headers) out += name + ": " + value + "\r\n";
    if (!request.body.empty() || request.method == "POST")
        out += "Content-Length: " + std::to_string(request.body.size()) + "\r\n";
    out += "\r\n" + request.body;
    std::size_t sent = 0;
    while (sent < out.size()) {
        sent += static_cast<std::size_t>(drive(ssl.get(), fd.fd, deadline, [&] {
            return SSL_write(ssl.get(), out.data() + sent, static_cast<int>(out.size() - sent));
        }));
    }

    // The head is bounded separately, the rest by the body bound.
    const std::size_t maxRaw = limits.maxBodyBytes + 16 * 1024;
    std::string raw;
    char buf[16384];
    for (;;) {
        const int n =
            drive(ssl.get(), fd.fd, deadline, [&] { return SSL_read(ssl.get(), buf, sizeof buf); });
        if (n <= 0) break;
        raw.append(buf, static_cast<std::size_t>(n));
        if (raw.size() > maxRaw) throw HttpsError("answer too large");
    }

    const auto headEnd = raw.find("\r\n\r\n");
    if (headEnd == std::string::npos) throw HttpsError("malformed answer");
    HttpsResponse response;
    const std::string head = raw.substr(0, headEnd);
    const auto firstEol = head.find("\r\n");
    const std::string statusLine = head.substr(0, firstEol);
    if (statusLine.rfind("HTTP/1.", 0) != 0 || statusLine.size() < 12)
        throw HttpsError("malformed answer");
    try {
        response.status = std::stoi(statusLine.substr(9, 3));
    } catch (const std::exception&) {
        throw HttpsError("malformed answer");
    }
    std::size_t pos = firstEol == std::string::npos ? head.size() : firstEol + 2;
    while (pos < head.size()) {
        auto eol = head.find("\r\n", pos);
        if (eol == std::string::npos) eol = head.size();
        const std::string line = head.substr(pos, eol - pos);
        const auto colon = line.find(':');
        if (colon != std::string::npos)
            response.headers[lower(trim(line.substr(0, colon)))] = trim(line.substr(colon + 1));
        pos = eol + 2;
    }
    std::string body = raw.substr(headEnd + 4);
    if (lower(response.headers["transfer-encoding"]).find("chunked") != std::string::npos) {
        body = decodeChunked(body, limits.maxBodyBytes);
    } else if (auto it = response.headers.find("content-length"); it != response.headers.end()) {
        std::size_t length = 0;
        try {
            length = std::stoull(it->second);
        } catch (const std::exception&) {
            throw HttpsError("malformed answer");
        }
        if (length > limits.maxBodyBytes) throw HttpsError("answer too large");
        if (body.size() < length) throw HttpsError("truncated answer");
        body.resize(length);
    }
    if (body.size() > limits.maxBodyBytes) throw HttpsError("answer too large");
    response.body = std::move(body);
    return response;
}

}  // namespace kw::server
