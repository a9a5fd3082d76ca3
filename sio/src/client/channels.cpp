#include "channels.hpp"

#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <deque>
#include <optional>

namespace sio::client_detail {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

constexpr const char* kUserAgent = "kwelmora-sio-client";

using PlainStream = beast::tcp_stream;
using TlsStream = beast::ssl_stream<beast::tcp_stream>;

template <class Stream>
struct StreamTraits;

template <>
struct StreamTraits<PlainStream> {
    static std::unique_ptr<PlainStream> make(asio::any_io_executor ex, const Endpoint&) {
        return std::make_unique<PlainStream>(ex);
    }
    template <class Ws>
    static void emplace(std::optional<Ws>& ws, asio::any_io_executor ex, const Endpoint&) {
        ws.emplace(ex);
    }
    template <class Handler>
    static void handshake(PlainStream&, const Endpoint&, Handler&& handler) {
        handler(ErrorCode{});
    }
};

template <>
struct StreamTraits<TlsStream> {
    static std::unique_ptr<TlsStream> make(asio::any_io_executor ex, const Endpoint& ep) {
        return std::make_unique<TlsStream>(ex, *ep.tls);
    }
    template <class Ws>
    static void emplace(std::optional<Ws>& ws, asio::any_io_executor ex, const Endpoint& ep) {
        ws.emplace(ex, *ep.tls);
    }
    template <class Handler>
    static void handshake(TlsStream& stream, const Endpoint& ep, Handler&& handler) {
        // The peer must prove it is the host we asked for, by name or by address.
        SSL* ssl = stream.native_handle();
        const std::string& host = ep.url.host;
        bool ok = true;
        if (isIpLiteral(host)) {
            ok = X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl), host.c_str()) == 1;
        } else {
            ok = SSL_set_tlsext_host_name(ssl, host.c_str()) == 1 &&
                 SSL_set1_host(ssl, host.c_str()) == 1;
        }
        if (!ok) {
            handler(
                ErrorCode(static_cast<int>(::ERR_get_error()), asio::error::get_ssl_category()));
            return;
        }
        stream.async_handshake(asio::ssl::stream_base::client, std::forward<Handler>(handler));
    }
};

// Resolves, connects and (for TLS) handshakes `stream`, then calls `done`. `keep` holds the
// owner of `stream` alive until then.
template <class Stream>
void connectStream(std::shared_ptr<void> keep, tcp::resolver& resolver, Stream& stream,
                   const Endpoint& ep, std::function<void(const ErrorCode&)> done) {
    resolver.async_resolve(
        ep.url.host, std::to_string(ep.url.port),
        [keep, &stream, &ep, done = std::move(done)](const ErrorCode& ec,
                                                     tcp::resolver::results_type results) mutable {
            if (ec) return done(ec);
            auto& lowest = beast::get_lowest_layer(stream);
            lowest.expires_after(ep.connectTimeout);
            lowest.async_connect(results, [keep, &stream, &ep, done = std::move(done)](
                                              const ErrorCode& ec, const tcp::endpoint&) mutable {
                if (ec) return done(ec);
                beast::get_lowest_layer(stream).socket().set_option(tcp::no_delay(true));
                StreamTraits<Stream>::handshake(
                    stream, ep, [keep, done = std::move(done)](const ErrorCode& ec) { done(ec); });
            });
        });
}

template <class Stream>
class HttpChannelImpl final : public HttpChannel,
                              public std::enable_shared_from_this<HttpChannelImpl<Stream>> {
  public:
    HttpChannelImpl(asio::any_io_executor ex, const Endpoint& ep)
        : ex_(ex), ep_(ep), resolver_(ex) {}

    void request(http::verb method, const std::string& target, std::string body,
                 std::chrono::milliseconds timeout, Done done) override {
        if (closed_) return;
        busy_ = true;
        done_ = std::move(done);
        timeout_ = timeout;
        req_ = {};
        parser_.reset();
        req_.method(method);
        req_.target(target);
        req_.version(11);
        req_.set(http::field::host, hostHeader(ep_.url));
        req_.set(http::field::user_agent, kUserAgent);
        req_.set(http::field::accept, "*/*");
        if (method == http::verb::post)
            req_.set(http::field::content_type, "text/plain;charset=UTF-8");
        req_.body() = std::move(body);
        req_.keep_alive(true);
        req_.prepare_payload();
        send(/*mayRetry=*/connected_);
    }

    bool busy() const override { return busy_; }

    void close() override {
        if (closed_) return;
        closed_ = true;
        done_ = nullptr;
        resolver_.cancel();
        if (stream_) {
            ErrorCode ignored;
            beast::get_lowest_layer(*stream_).socket().close(ignored);
        }
    }

  private:
    void send(bool reused) {
        auto self = this->shared_from_this();
        if (!connected_) {
            stream_ = StreamTraits<Stream>::make(ex_, ep_);
            connectStream(self, resolver_, *stream_, ep_, [this, self](const ErrorCode& ec) {
                if (closed_) return;
                if (ec) return finish(ec, 0, {});
                connected_ = true;
                write(false);
            });
            return;
        }
        write(reused);
    }

    void write(bool reused) {
        auto self = this->shared_from_this();
        beast::get_lowest_layer(*stream_).expires_after(timeout_);
        http::async_write(*stream_, req_, [this, self, reused](const ErrorCode& ec, std::size_t) {
            if (closed_) return;
            if (ec) return retryOrFail(ec, reused);
            parser_.emplace();
            parser_->body_limit(ep_.maxIncoming);
            http::async_read(*stream_, buffer_, *parser_,
                             [this, self, reused](const ErrorCode& ec, std::size_t) {
                                 if (closed_) return;
                                 if (ec) return retryOrFail(ec, reused);
                                 auto res = parser_->release();
                                 if (!res.keep_alive()) dropConnection();
                                 finish({}, res.result_int(), std::move(res.body()));
                             });
        });
    }

    // A kept-alive connection the server closed while idle fails before any answer: send the
    // request once more on a fresh connection.
    void retryOrFail(const ErrorCode& ec, bool reused) {
        dropConnection();
        bool stale = ec == http::error::end_of_stream || ec == asio::error::eof ||
                     ec == asio::error::connection_reset || ec == asio::error::broken_pipe ||
                     ec == asio::ssl::error::stream_truncated;
        if (reused && stale && (!parser_ || !parser_->got_some())) return send(false);
        finish(ec, 0, {});
    }

    void dropConnection() {
        connected_ = false;
        buffer_.clear();
        if (stream_) {
            ErrorCode ignored;
            beast::get_lowest_layer(*stream_).socket().close(ignored);
        }
    }

    void finish(const ErrorCode& ec, unsigned status, std::string body) {
        if (ec) dropConnection();
        busy_ = false;
        auto done = std::move(done_);
        done_ = nullptr;
        if (done) done(ec, status, std::move(body));
    }

    asio::any_io_executor ex_;
    Endpoint ep_;
    tcp::resolver resolver_;
    std::unique_ptr<Stream> stream_;
    beast::flat_buffer buffer_;
    http::request<http::string_body> req_;
    std::optional<http::response_parser<http::string_body>> parser_;
    std::chrono::milliseconds timeout_{0};
    Done done_;
    bool connected_ = false;
    bool busy_ = false;
    bool closed_ = false;
};

template <class Stream>
class WsChannelImpl final : public WsChannel,
                            public std::enable_shared_from_this<WsChannelImpl<Stream>> {
  public:
    WsChannelImpl(asio::any_io_executor ex, const Endpoint& ep) : ex_(ex), ep_(ep), resolver_(ex) {}

    void open(const std::string& target, Handlers handlers,
              std::function<void(const ErrorCode&)> opened) override {
        handlers_ = std::move(handlers);
        auto self = this->shared_from_this();
        StreamTraits<Stream>::emplace(ws_, ex_, ep_);
        connectStream(self, resolver_, ws_->next_layer(), ep_,
                      [this, self, target, opened = std::move(opened)](const ErrorCode& ec) {
                          if (closed_) return;
                          if (ec) return opened(ec);
                          handshake(target, opened);
                      });
    }

    void send(std::string data, bool binary) override {
        if (closed_) return;
        queue_.push_back({std::move(data), binary});
        if (open_ && !writing_) writeNext();
    }

    // Frames already queued are still written, then the close handshake is sent.
    void close() override {
        if (closed_) return;
        closed_ = true;
        handlers_ = {};
        resolver_.cancel();
        if (!ws_) return;
        if (!open_) {
            ErrorCode ignored;
            beast::get_lowest_layer(*ws_).socket().close(ignored);
        } else if (!writing_) {
            sendClose();
        }
    }

  private:
    using Ws = websocket::stream<Stream>;

    void handshake(const std::string& target, std::function<void(const ErrorCode&)> opened) {
        auto self = this->shared_from_this();
        beast::get_lowest_layer(*ws_).expires_never();
        websocket::stream_base::timeout t{};
        t.handshake_timeout = ep_.connectTimeout;
        t.idle_timeout = websocket::stream_base::none();  // Engine.IO's heartbeat watches idleness
        t.keep_alive_pings = false;
        ws_->set_option(t);
        ws_->set_option(websocket::stream_base::decorator(
            [](websocket::request_type& req) { req.set(http::field::user_agent, kUserAgent); }));
        ws_->read_message_max(ep_.maxIncoming);
        ws_->auto_fragment(false);
        ws_->async_handshake(hostHeader(ep_.url), target,
                             [this, self, opened = std::move(opened)](const ErrorCode& ec) {
                                 if (closed_) return;
                                 if (ec) return opened(ec);
                                 open_ = true;
                                 read();
                                 if (!queue_.empty() && !writing_) writeNext();
                                 opened({});
                             });
    }

    void read() {
        auto self = this->shared_from_this();
        ws_->async_read(rbuf_, [this, self](const ErrorCode& ec, std::size_t) {
            if (closed_) return;
            if (ec) return fail(ec);
            std::string data = beast::buffers_to_string(rbuf_.data());
            rbuf_.consume(rbuf_.size());
            bool binary = ws_->got_binary();
            if (handlers_.message) handlers_.message(std::move(data), binary);
            if (!closed_) read();
        });
    }

    void writeNext() {
        writing_ = true;
        auto self = this->shared_from_this();
        ws_->binary(queue_.front().second);
        ws_->async_write(asio::buffer(queue_.front().first),
                         [this, self](const ErrorCode& ec, std::size_t) {
                             writing_ = false;
                             if (ec) return fail(ec);
                             queue_.pop_front();
                             if (!queue_.empty()) return writeNext();
                             if (closed_) sendClose();
                         });
    }

    void sendClose() {
        auto self = this->shared_from_this();
        ws_->async_close(websocket::close_code::normal, [this, self](const ErrorCode&) {
            ErrorCode ignored;
            beast::get_lowest_layer(*ws_).socket().close(ignored);
        });
    }

    void fail(const ErrorCode& ec) {
        if (closed_) {
            ErrorCode ignored;
            beast::get_lowest_layer(*ws_).socket().close(ignored);
            return;
        }
        auto closed = std::move(handlers_.closed);
        closed_ = true;
        handlers_ = {};
        queue_.clear();
        ErrorCode ignored;
        beast::get_lowest_layer(*ws_).socket().close(ignored);
        if (closed) closed(ec);
    }

    asio::any_io_executor ex_;
    Endpoint ep_;
    tcp::resolver resolver_;
    std::optional<Ws> ws_;
    beast::flat_buffer rbuf_;
    std::deque<std::pair<std::string, bool>> queue_;
    Handlers handlers_;
    bool open_ = false;
    bool writing_ = false;
    bool closed_ = false;
};

}  // namespace

std::shared_ptr<HttpChannel> makeHttpChannel(asio::any_io_executor ex, const Endpoint& endpoint) {
    if (endpoint.url.secure) return std::make_shared<HttpChannelImpl<TlsStream>>(ex, endpoint);
    return std::make_shared<HttpChannelImpl<PlainStream>>(ex, endpoint);
}

std::shared_ptr<WsChannel> makeWsChannel(asio::any_io_executor ex, const Endpoint& endpoint) {
    if (endpoint.url.secure) return std::make_shared<WsChannelImpl<TlsStream>>(ex, endpoint);
    return std::make_shared<WsChannelImpl<PlainStream>>(ex, endpoint);
}

std::string describeError(const ErrorCode& ec) {
    if (ec.category() == asio::error::get_ssl_category()) {
        std::string what = ec.message();
        if (ERR_GET_REASON(static_cast<unsigned long>(ec.value())) ==
            SSL_R_CERTIFICATE_VERIFY_FAILED)
            what = "certificate verify failed";
        return "TLS error: " + what;
    }
    if (ec == beast::error::timeout) return "connection timed out";
    return ec.message();
}

}  // namespace sio::client_detail
