#pragma once

// Boost 1.74 asio/awaitable.hpp uses std::exchange without including <utility>.
#include <utility>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

namespace sio::engineio {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = boost::beast::http;
namespace websocket = boost::beast::websocket;
using tcp = boost::asio::ip::tcp;
using error_code = boost::system::error_code;

// Concrete executor types throughout: a type-erased executor costs a heap allocation on every
// copy. A connection's executor is its io_context's: each io_context is run by one thread
// alone, which runs a connection's handlers one at a time as a strand would, without a strand's
// lock, queue and reference count on every handler.
using Executor = asio::io_context::executor_type;
using TcpSocket = asio::basic_stream_socket<tcp, Executor>;
using TcpStream = beast::basic_stream<tcp, Executor>;
using Timer = asio::basic_waitable_timer<std::chrono::steady_clock,
                                         asio::wait_traits<std::chrono::steady_clock>, Executor>;

using Request = http::request<http::string_body>;
using Response = http::response<http::string_body>;

// Something the server closes when it stops.
class Closable {
  public:
    virtual ~Closable() = default;
    virtual void forceClose() = 0;
    // Closes now if nothing is in progress (an HTTP connection waiting for its next request).
    virtual void closeIfIdle() {}
};

}  // namespace sio::engineio
