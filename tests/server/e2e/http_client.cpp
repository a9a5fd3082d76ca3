#include "tests/server/e2e/http_client.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace kwtest {

HttpResult httpRaw(std::uint16_t port, const std::string& raw) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("socket failed");
    timeval tv{60, 0};  // generous: a stuck server fails the test instead of hanging it
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        close(fd);
        throw std::runtime_error("connect failed");
    }
    std::size_t sent = 0;
    while (sent < raw.size()) {
        const ssize_t n = send(fd, raw.data() + sent, raw.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
    }
    std::string data;
    char chunk[8192];
    HttpResult result;
    std::size_t headerEnd = std::string::npos, contentLength = std::string::npos;
    int recvErrno = 0;
    for (;;) {
        const ssize_t n = recv(fd, chunk, sizeof chunk, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) recvErrno = errno;
        if (n <= 0) break;
        data.append(chunk, static_cast<std::size_t>(n));
        if (headerEnd == std::string::npos) {
            headerEnd = data.find("\r\n\r\n");
            if (headerEnd != std::string::npos) {
                std::size_t lineEnd = data.find("\r\n");
                result.status = std::stoi(data.substr(9, 3));
                std::size_t pos = lineEnd + 2;
                while (pos < headerEnd) {
                    const std::size_t end = data.find("\r\n", pos);
                    const std::string line = data.substr(pos, end - pos);
                    const std::size_t colon = line.find(':');
                    if (colon != std::string::npos) {
                        std::string name = line.substr(0, colon);
                        for (char& c : name)
                            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                        std::string value = line.substr(colon + 1);
                        while (!value.empty() && value.front() == ' ') value.erase(0, 1);
                        result.headers[name] = value;
                    }
                    pos = end + 2;
                }
                if (result.headers.count("content-length"))
                    contentLength = std::stoul(result.headers["content-length"]);
                if (raw.rfind("HEAD ", 0) == 0 || result.status == 304) contentLength = 0;
            }
        }
        if (headerEnd != std::string::npos && contentLength != std::string::npos &&
            data.size() >= headerEnd + 4 + contentLength)
            break;
    }
    close(fd);
    if (headerEnd == std::string::npos)
        throw std::runtime_error("no HTTP answer (" + std::to_string(data.size()) + " bytes, " +
                                 std::strerror(recvErrno) + ") to " +
                                 raw.substr(0, raw.find('\r')));
    result.body = data.substr(headerEnd + 4);
    if (contentLength != std::string::npos)
        result.body.resize(std::min(result.body.size(), contentLength));
    return result;
}

HttpResult http(std::uint16_t port, const std::string& method, const std::string& target,
                const std::map<std::string, std::string>& headers, const std::string& body) {
    std::string raw =
        method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
    for (const auto& [k, v] : headers) raw += k + ": " + v + "\r\n";
    if (!body.empty() || method == "POST")
        raw += "Content-Type: text/plain;charset=UTF-8\r\nContent-Length: " +
               std::to_string(body.size()) + "\r\n";
    raw += "\r\n" + body;
    return httpRaw(port, raw);
}

}  // namespace kwtest
