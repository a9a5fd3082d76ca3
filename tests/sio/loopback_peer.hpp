#pragma once

// Minimal raw HTTP and WebSocket peers for driving the server on loopback in tests. Every
// operation runs on a private io_context and fails the test after a generous deadline
// instead of hanging.
#include <gtest/gtest.h>

#include <utility>  // before asio: Boost 1.74 needs it for std::exchange

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace peer {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using error_code = boost::system::error_code;

inline constexpr auto kDeadline = std::chrono::seconds(15);

// Runs ioc until done() or the deadline; returns whether done() became true.
template <class Done>
bool runUntil(asio::io_context& ioc, Done done,
              std::chrono::steady_clock::duration limit = kDeadline) {
    const auto end = std::chrono::steady_clock::now() + limit;
    ioc.restart();
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        if (ioc.run_one_for(std::chrono::milliseconds(50)) == 0 && ioc.stopped()) ioc.restart();
    }
    return true;
}

struct HttpResult {
    int status = 0;  // 0: the connection closed without a response
    std::string body;
    std::string contentType;
};

// Extra header fields, and the loopback source address to connect from (127.0.0.x).
struct RequestExtras {
    std::vector<std::pair<std::string, std::string>> fields;
    std::string from;
};

// Binds socket to the source address, when one is given.
template <class Socket>
void bindFrom(Socket& socket, const std::string& from) {
    if (from.empty()) return;
    socket.open(tcp::v4());
    socket.bind({asio::ip::make_address_v4(from), 0});
}

// One HTTP request on its own connection; can be started and awaited separately so that
// several requests are in flight at once.
class HttpCall {
  public:
    HttpCall(asio::io_context& ioc, std::uint16_t port, http::verb method, std::string target,
             std::string body = {}, const RequestExtras& extras = {})
        : stream_(ioc) {
        req_.method(method);
        req_.target(target);
        req_.version(11);
        req_.set(http::field::host, "127.0.0.1");
        for (const auto& [name, value] : extras.fields) req_.set(name, value);
        req_.keep_alive(false);
        bindFrom(stream_.socket(), extras.from);
        if (method == http::verb::post) {
            req_.set(http::field::content_type, "text/plain;charset=UTF-8");
            req_.body() = std::move(body);
            req_.prepare_payload();
        }
        stream_.expires_after(kDeadline);
        stream_.async_connect(
            tcp::endpoint(asio::ip::address_v4::loopback(), port), [this](error_code ec) {
                if (ec) return finish();
                http::async_write(stream_, req_, [this](error_code ec, std::size_t) {
                    if (ec) return finish();
                    http::async_read(stream_, buffer_, res_, [this](error_code ec, std::size_t) {
                        if (!ec) {
                            result_.status = res_.result_int();
                            result_.body = res_.body();
                            result_.contentType = std::string(res_[http::field::content_type]);
                        }
                        finish();
                    });
                });
            });
    }
    bool done() const { return done_; }
    const HttpResult& result() const { return result_; }

  private:
    void finish() { done_ = true; }
    beast::tcp_stream stream_;
    beast::flat_buffer buffer_;
    http::request<http::string_body> req_;
    http::response<http::string_body> res_;
    HttpResult result_;
    bool done_ = false;
};

inline HttpResult request(std::uint16_t port, http::verb method, const std::string& target,
                          std::string body = {}, const RequestExtras& extras = {}) {
    asio::io_context ioc;
    HttpCall call(ioc, port, method, target, std::move(body), extras);
    EXPECT_TRUE(runUntil(ioc, [&] { return call.done(); })) << "no answer to " << target;
    return call.result();
}

inline HttpResult get(std::uint16_t port, const std::string& target) {
    return request(port, http::verb::get, target);
}
inline HttpResult post(std::uint16_t port, const std::string& target, std::string body) {
    return request(port, http::verb::post, target, std::move(body));
}

struct Message {
    std::string data;
    bool binary = false;
    bool closed = false;  // the connection ended instead
};

class WsPeer {
  public:
    WsPeer() : ws_(ioc_) {}

    // Returns false when the handshake is refused.
    bool connect(std::uint16_t port, const std::string& target, const std::string& from = {}) {
        bool finished = false;
        error_code result;
        bindFrom(beast::get_lowest_layer(ws_).socket(), from);
        beast::get_lowest_layer(ws_).expires_after(kDeadline);
        beast::get_lowest_layer(ws_).async_connect(
            tcp::endpoint(asio::ip::address_v4::loopback(), port), [&](error_code ec) {
                if (ec) {
                    result = ec;
                    finished = true;
                    return;
                }
                error_code ignored;
                beast::get_lowest_layer(ws_).socket().set_option(tcp::no_delay(true), ignored);
                ws_.async_handshake("127.0.0.1", target, [&](error_code ec) {
                    result = ec;
                    finished = true;
                });
            });
        EXPECT_TRUE(runUntil(ioc_, [&] { return finished; }));
        beast::get_lowest_layer(ws_).expires_never();
        ws_.read_message_max(64 * 1024 * 1024);
        return finished && !result;
    }

    void send(const std::string& text, bool binary = false) {
        bool finished = false;
        ws_.binary(binary);
        ws_.async_write(asio::buffer(text), [&](error_code, std::size_t) { finished = true; });
        EXPECT_TRUE(runUntil(ioc_, [&] { return finished; }));
    }

    Message read() {
        Message m;
        bool finished = false;
        buffer_.clear();
        ws_.async_read(buffer_, [&](error_code ec, std::size_t) {
            finished = true;
            if (ec) {
                m.closed = true;
                return;
            }
            m.data = beast::buffers_to_string(buffer_.data());
            m.binary = !ws_.got_text();
        });
        if (!runUntil(ioc_, [&] { return finished; })) {
            ADD_FAILURE() << "no WebSocket message before the deadline";
            m.closed = true;
        }
        return m;
    }

    // Next text message that is not an Engine.IO ping ("2"), answering pings with pongs.
    std::string readSkippingPings() {
        while (true) {
            Message m = read();
            if (m.closed) return "<closed>";
            if (!m.binary && m.data == "2") {
                send("3");
                continue;
            }
            return m.binary ? "<binary>" + m.data : m.data;
        }
    }

    // Writes bytes as they are on the connection, beside the WebSocket framing.
    void sendRaw(const std::string& bytes) {
        error_code ec;
        asio::write(beast::get_lowest_layer(ws_).socket(), asio::buffer(bytes), ec);
        EXPECT_FALSE(ec) << ec.message();
    }

    // A client frame (text unless opcode says otherwise) holding text, masked with a zero key
    // (the bytes stay as they are).
    static std::string maskedTextFrame(const std::string& text, char opcode = 0x1) {
        std::string frame(1, static_cast<char>(0x80 | opcode));
        if (text.size() < 126) {
            frame += static_cast<char>(0x80 | text.size());
        } else {
            frame += static_cast<char>(0x80 | 126);
            frame += static_cast<char>(text.size() >> 8);
            frame += static_cast<char>(text.size() & 0xff);
        }
        frame += std::string(4, '\0');
        return frame + text;
    }

    // The code of the close frame the server sent (0 before one came).
    int closeCode() const { return ws_.reason().code; }

    // True once the server closes the connection (everything else is skipped).
    bool waitClosed() {
        while (true) {
            Message m = read();
            if (m.closed) return true;
        }
    }

  private:
    asio::io_context ioc_;
    websocket::stream<beast::tcp_stream> ws_;
    beast::flat_buffer buffer_;
};

}  // namespace peer
