#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/asio.hpp"
#include "engine/memory.hpp"

namespace sio::engineio {

class EngineCore;

// One HTTP/1.1 connection: reads requests with size and time limits, routes them (Engine.IO,
// WebSocket upgrade, or the application's HTTP handler) and writes one response per request.
class HttpSession : public Closable, public std::enable_shared_from_this<HttpSession> {
  public:
    HttpSession(EngineCore& core, TcpSocket&& socket);
    ~HttpSession() override;

    void start();
    // Writes the response to the current request (any thread, first call wins).
    void respond(Response&& response);
    // For a pending long poll: onAbort runs if the peer closes the connection first.
    void watchForAbort(std::function<void()> onAbort);
    // Hands the connection over to a WebSocket (call on this session's executor).
    TcpSocket releaseStream();
    // Bytes read past the current request (a peer that did not wait for the answer).
    bool hasReadAhead() const { return buffer_.size() > 0; }
    const Executor& executor() const { return executor_; }
    const std::string& remoteAddress() const { return remoteAddress_; }
    void forceClose() override;
    void closeIfIdle() override;

  private:
    void readRequest();
    void onHeader(error_code ec);
    void readBody();
    void onRead(error_code ec);
    void route(Request&& req);
    void write(Response&& response);
    void fail(http::status status, const char* body);

    EngineCore& core_;
    TcpStream stream_;
    Executor executor_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    std::shared_ptr<Response> writing_;
    // The request being read and the response being written, in the buffered-data budget.
    MemoryAccount account_;
    std::string remoteAddress_;
    bool awaiting_ = false;  // a request was routed and its response is not written yet
    bool keepAlive_ = true;
    bool released_ = false;
    unsigned generation_ = 0;  // bumps per request so a late respond() cannot answer the next
};

}  // namespace sio::engineio
