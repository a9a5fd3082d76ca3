#pragma once

#include <cstddef>
#include <utility>

#include "engine/asio.hpp"

namespace sio::engineio {

// The TCP socket under a server WebSocket: a plain socket, except for how it reads and for its
// teardown (the end of the closing handshake), which Beast finds through async_teardown below.
//
// Reads. Asio tries every read at once before it waits for the socket (a speculative read).
// After a message has been read that read almost always finds nothing: one empty recvmsg per
// message. A read that returned less than it asked for left the socket empty, so the next read,
// when it starts in the same handler, waits for readiness first and then reads once. This is
// exact with Asio's edge-triggered epoll only because nothing can consume a readiness event
// between that read and the wait: both happen in one handler on the connection's thread (each
// io_context has one thread). Any other read (the first, one that filled its buffer, one started
// later) reads at once as before; if that finds nothing it waits, from the same handler.
//
// Boost 1.74's own teardown stops draining after its first successful read and closes the
// socket with the peer's bytes still unread. The kernel then answers with a reset instead of a
// FIN, and a peer still sending (the rest of a message over maxPayload, say) loses the close
// frame before it reads it: it sees close code 0 instead of 1009. This one reads and drops
// everything until the peer's FIN; the closing handshake's timeout (requestTimeout) bounds how
// long.
class WsSocket : public TcpSocket {
  public:
    explicit WsSocket(TcpSocket&& socket) : TcpSocket(std::move(socket)) {
        error_code ignored;
        // Reads here and in the teardown never block the thread.
        non_blocking(true, ignored);
    }
    ~WsSocket() {
        if (emptied() == this) emptied() = nullptr;
    }
    WsSocket(WsSocket&&) = delete;

    template <class MutableBuffers, class ReadToken>
    auto async_read_some(const MutableBuffers& buffers, ReadToken&& token) {
        return asio::async_initiate<ReadToken, void(error_code, std::size_t)>(
            [this](auto handler, const MutableBuffers& b) { startRead(b, std::move(handler)); },
            token, buffers);
    }

  private:
    // The socket whose read, in the handler now running on this thread, left it empty.
    static WsSocket*& emptied() {
        static thread_local WsSocket* socket = nullptr;
        return socket;
    }
    static bool wouldBlock(const error_code& ec) {
        return ec == asio::error::would_block || ec == asio::error::try_again;
    }

    template <class MutableBuffers, class Handler>
    void startRead(const MutableBuffers& buffers, Handler&& handler) {
        if (emptied() == this) {
            emptied() = nullptr;
            waitThenRead(buffers, std::forward<Handler>(handler));
            return;
        }
        error_code ec;
        const std::size_t n = TcpSocket::read_some(buffers, ec);
        if (wouldBlock(ec)) {
            waitThenRead(buffers, std::forward<Handler>(handler));
            return;
        }
        asio::post(get_executor(),
                   [h = std::forward<Handler>(handler), ec, n]() mutable { std::move(h)(ec, n); });
    }

    template <class MutableBuffers, class Handler>
    void waitThenRead(const MutableBuffers& buffers, Handler&& handler) {
        async_wait(wait_read,
                   [this, buffers, h = std::forward<Handler>(handler)](error_code ec) mutable {
                       std::size_t n = 0;
                       if (!ec) {
                           n = TcpSocket::read_some(buffers, ec);
                           if (wouldBlock(ec)) {  // woken for data already read
                               waitThenRead(buffers, std::move(h));
                               return;
                           }
                       }
                       // Not this->: the handler may destroy the socket.
                       emptied() = !ec && n < asio::buffer_size(buffers) ? this : nullptr;
                       std::move(h)(ec, n);
                       emptied() = nullptr;
                   });
    }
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
