#pragma once

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/beast/http/verb.hpp>
#include <boost/system/error_code.hpp>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "url.hpp"

namespace sio::client_detail {

using ErrorCode = boost::system::error_code;

// Where and how a channel connects.
struct Endpoint {
    ServerUrl url;
    std::shared_ptr<boost::asio::ssl::context> tls;  // set exactly when url.secure
    std::chrono::milliseconds connectTimeout{20000};
    std::size_t maxIncoming = 16 * 1024 * 1024;  // largest response body or WebSocket message
};

// One keep-alive HTTP/1.1 connection carrying one request at a time. It connects on the
// first request and reconnects when the server closed the previous connection.
class HttpChannel {
  public:
    using Done = std::function<void(const ErrorCode&, unsigned status, std::string body)>;
    virtual ~HttpChannel() = default;
    // `timeout` bounds the exchange after the connection is up. `done` is not called after
    // close().
    virtual void request(boost::beast::http::verb method, const std::string& target,
                         std::string body, std::chrono::milliseconds timeout, Done done) = 0;
    virtual bool busy() const = 0;
    virtual void close() = 0;
};

// One WebSocket connection. Messages are delivered in order; sends are queued, one write in
// flight. No handler is called after close().
class WsChannel {
  public:
    struct Handlers {
        std::function<void(std::string&& data, bool binary)> message;
        std::function<void(const ErrorCode&)> closed;  // the connection failed or ended
    };
    virtual ~WsChannel() = default;
    virtual void open(const std::string& target, Handlers handlers,
                      std::function<void(const ErrorCode&)> opened) = 0;
    virtual void send(std::string data, bool binary) = 0;
    virtual void close() = 0;
};

std::shared_ptr<HttpChannel> makeHttpChannel(boost::asio::any_io_executor ex,
                                             const Endpoint& endpoint);
std::shared_ptr<WsChannel> makeWsChannel(boost::asio::any_io_executor ex, const Endpoint& endpoint);

// Describes a connection error for onError and disconnect reports, naming certificate
// problems plainly.
std::string describeError(const ErrorCode& ec);

}  // namespace sio::client_detail
