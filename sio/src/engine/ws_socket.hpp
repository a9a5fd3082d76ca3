#pragma once

#include <cstddef>
#include <utility>

#include "engine/asio.hpp"

namespace sio::engineio {

// The TCP socket under a server WebSocket: a plain socket, except for its teardown (the end of
// the closing handshake), which Beast finds through async_teardown below.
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
        // The teardown reads without blocking the thread.
        non_blocking(true, ignored);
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
