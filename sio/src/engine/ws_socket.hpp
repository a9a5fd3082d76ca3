#pragma once

#include <cstddef>
#include <memory>
#include <utility>

#include "engine/asio.hpp"

namespace sio::engineio {

// The TCP socket under a server WebSocket: a plain socket, except for how it reads and writes
// and for its teardown (the end of the closing handshake), which Beast finds through
// async_teardown below.
//
// Reads are Asio's own (a read is tried at once, then waited for). Waiting for readiness first
// instead, to save the read that finds nothing after each message, costs an epoll_ctl per wait
// in Asio 1.74 (it re-arms the edge-triggered registration): measured slower, so not done.
//
// Writes. The transport writes its data frames itself, several in one gathered write
// (writeRaw); Beast writes only what it must on its own: the handshake's answer, a pong for a
// ping, a close frame. The two never interleave on the wire: a Beast write that comes while a
// gathered write is in flight starts when that ends, and the transport starts no gathered write
// while a Beast write is in flight (controlWriting()).
//
// Boost 1.74's own teardown stops draining after its first successful read and closes the
// socket with the peer's bytes still unread. The kernel then answers with a reset instead of a
// FIN, and a peer still sending (the rest of a message over maxPayload, say) loses the close
// frame before it reads it: it sees close code 0 instead of 1009. This one reads and drops
// everything until the peer's FIN; the closing handshake's timeout (requestTimeout) bounds how
// long.

// What the transport hears from its socket.
class WsSocketObserver {
  public:
    virtual ~WsSocketObserver() = default;
    // A read from the socket is about to start: Beast holds no further message.
    virtual void beforeSocketRead() = 0;
    // Beast's writes have all completed.
    virtual void afterControlWrites() = 0;
};

class WsSocket : public TcpSocket {
  public:
    explicit WsSocket(TcpSocket&& socket) : TcpSocket(std::move(socket)) {
        error_code ignored;
        // The teardown reads without blocking the thread.
        non_blocking(true, ignored);
    }
    WsSocket(WsSocket&&) = delete;

    // owner keeps the observer (and this socket) alive while a Beast write completes.
    void setObserver(WsSocketObserver* observer, std::weak_ptr<void> owner) {
        observer_ = observer;
        owner_ = std::move(owner);
    }

    template <class MutableBuffers, class ReadToken>
    auto async_read_some(const MutableBuffers& buffers, ReadToken&& token) {
        return asio::async_initiate<ReadToken, void(error_code, std::size_t)>(
            [this](auto handler, const MutableBuffers& b) {
                this->startRead(b, std::move(handler));
            },
            token, buffers);
    }

    // Beast's writes.
    template <class ConstBuffers, class WriteToken>
    auto async_write_some(const ConstBuffers& buffers, WriteToken&& token) {
        return asio::async_initiate<WriteToken, void(error_code, std::size_t)>(
            [this](auto handler, const ConstBuffers& b) {
                using H = decltype(handler);
                if (rawWriting_) {
                    deferred_ =
                        std::make_unique<DeferredWrite<ConstBuffers, H>>(b, std::move(handler));
                    return;
                }
                startControlWrite(b, std::move(handler));
            },
            token, buffers);
    }

    bool controlWriting() const { return controlWrites_ > 0 || deferred_ != nullptr; }

    // The transport's gathered write of all of buffers; done(ec, bytes) when it ends. A Beast
    // write that waited for it starts just before done is called.
    template <class ConstBuffers, class Handler>
    void writeRaw(const ConstBuffers& buffers, Handler&& done) {
        rawWriting_ = true;
        asio::async_write(
            static_cast<TcpSocket&>(*this), buffers,
            [this, done = std::forward<Handler>(done)](error_code ec, std::size_t n) mutable {
                // done holds the transport, and so this socket, alive.
                rawWriting_ = false;
                if (auto deferred = std::move(deferred_)) deferred->start(*this);
                std::move(done)(ec, n);
            });
    }

  private:
    class Deferred {
      public:
        virtual ~Deferred() = default;
        virtual void start(WsSocket& socket) = 0;
    };
    template <class ConstBuffers, class Handler>
    class DeferredWrite : public Deferred {
      public:
        DeferredWrite(const ConstBuffers& buffers, Handler&& handler)
            : buffers_(buffers), handler_(std::move(handler)) {}
        void start(WsSocket& socket) override {
            socket.startControlWrite(buffers_, std::move(handler_));
        }

      private:
        ConstBuffers buffers_;
        Handler handler_;
    };

    template <class ConstBuffers, class Handler>
    void startControlWrite(const ConstBuffers& buffers, Handler&& handler) {
        ++controlWrites_;
        TcpSocket::async_write_some(buffers, [this, h = std::forward<Handler>(handler)](
                                                 error_code ec, std::size_t n) mutable {
            --controlWrites_;
            const auto owner = owner_.lock();
            // Beast goes on with a partial write from within its handler.
            std::move(h)(ec, n);
            if (owner && observer_ && !controlWriting()) observer_->afterControlWrites();
        });
    }

    template <class MutableBuffers, class Handler>
    void startRead(const MutableBuffers& buffers, Handler&& handler) {
        if (observer_) observer_->beforeSocketRead();
        TcpSocket::async_read_some(buffers, std::forward<Handler>(handler));
    }

    WsSocketObserver* observer_ = nullptr;
    std::weak_ptr<void> owner_;
    std::unique_ptr<Deferred> deferred_;  // a Beast write waiting for a gathered write
    int controlWrites_ = 0;
    bool rawWriting_ = false;
};

namespace detail {

template <class Handler>
class WsTeardown {
  public:
    WsTeardown(WsSocket& socket, beast::role_type role, Handler handler)
        : socket_(socket), role_(role), handler_(std::move(handler)) {}

    // Reads what is there; waits for more only after a read found nothing, so that no
    // readiness is missed. Completes through a post when called by the initiating function.
    void drain(bool initiating) {
        for (;;) {
            char sink[2048];
            error_code ec;
            socket_.read_some(asio::buffer(sink), ec);
            if (ec == asio::error::would_block || ec == asio::error::try_again) {
                WsSocket& socket = socket_;
                socket.async_wait(asio::socket_base::wait_read,
                                  [op = std::move(*this)](error_code ec) mutable {
                                      if (ec)
                                          op.complete(ec, false);
                                      else
                                          op.drain(false);
                                  });
                return;
            }
            if (ec) {
                complete(ec == asio::error::eof ? error_code{} : ec, initiating);
                return;
            }
        }
    }

  private:
    void complete(error_code ec, bool initiating) {
        error_code ignored;
        if (role_ == beast::role_type::client)
            socket_.shutdown(asio::socket_base::shutdown_send, ignored);
        socket_.close(ignored);
        if (initiating) {
            asio::post(socket_.get_executor(),
                       [h = std::move(handler_), ec]() mutable { std::move(h)(ec); });
        } else {
            std::move(handler_)(ec);
        }
    }

    WsSocket& socket_;
    beast::role_type role_;
    Handler handler_;
};

}  // namespace detail

template <class TeardownHandler>
void async_teardown(beast::role_type role, WsSocket& socket, TeardownHandler&& handler) {
    error_code ignored;
    if (role == beast::role_type::server)
        socket.shutdown(asio::socket_base::shutdown_send, ignored);
    detail::WsTeardown<std::decay_t<TeardownHandler>>(socket, role,
                                                      std::forward<TeardownHandler>(handler))
        .drain(true);
}

// The synchronous form, for completeness (the server only closes asynchronously).
inline void teardown(beast::role_type role, WsSocket& socket, error_code& ec) {
    if (role == beast::role_type::server) socket.shutdown(asio::socket_base::shutdown_send, ec);
    for (;;) {
        char sink[2048];
        socket.read_some(asio::buffer(sink), ec);
        if (ec == asio::error::would_block || ec == asio::error::try_again) {
            socket.wait(asio::socket_base::wait_read, ec);
            if (ec) return;
            continue;
        }
        if (ec) break;
    }
    if (ec != asio::error::eof) return;
    ec = {};
    socket.close(ec);
}

using WsStream = websocket::stream<WsSocket>;

}  // namespace sio::engineio
