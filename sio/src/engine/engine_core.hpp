#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/asio.hpp"
#include "engine/memory.hpp"
#include "sio/engine_server.hpp"
#include "sio/transport_stats.hpp"

namespace sio::engineio {

class HttpSession;
class Session;
class WsTransport;

// Engine.IO error codes sent with HTTP 400.
enum class ErrorCode {
    UnknownTransport = 0,
    UnknownSid = 1,
    BadHandshakeMethod = 2,
    BadRequest = 3,
    Forbidden = 4,
    UnsupportedProtocolVersion = 5,
};

Response errorResponse(ErrorCode code, unsigned version, bool keepAlive);
Refusal refusalOf(ErrorCode code);
Response textResponse(http::status status, std::string body, unsigned version, bool keepAlive,
                      const char* contentType = "text/plain; charset=UTF-8");

// The shared state of one server: options, threads, acceptor, the live sessions and the
// connections to close on stop.
class EngineCore {
  public:
    explicit EngineCore(ServerOptions options);
    ~EngineCore();

    std::uint16_t start();
    void stop();

    const ServerOptions& options() const { return options_; }
    // The next thread's io_context, round robin: each connection lives on one of them.
    asio::io_context& nextContext();
    bool stopping() const { return stopping_.load(); }

    void setConnectionHandler(std::function<void(std::shared_ptr<Connection>)> handler);
    void setHttpHandler(HttpHandler handler);
    HttpHandler httpHandler();

    // Called by an HttpSession for a request under the Engine.IO path.
    void handleRequest(const std::shared_ptr<HttpSession>& http, Request&& req);
    // The body of a polling request was too large.
    void rejectOversizedBody(const std::string& target);

    std::shared_ptr<Session> findSession(const std::string& sid);
    void removeSession(const std::string& sid);
    void announce(const std::shared_ptr<Session>& session);
    // Gives back the place a session from address took in the session limits (once it ends).
    void release(const std::string& address);

    // Counts a refusal and tells the refusal handler.
    void refuse(Refusal reason, const std::string& remoteAddress);
    // An Engine.IO error answer, counted.
    Response refuseWith(ErrorCode code, unsigned version, bool keepAlive,
                        const std::string& remoteAddress);
    void setRefusalHandler(std::function<void(Refusal, const std::string&)> handler);
    TransportStats stats() const;
    const std::shared_ptr<MemoryBudget>& budget() const { return budget_; }

    void track(Closable* c, std::weak_ptr<Closable> weak);
    void untrack(Closable* c);

    std::string openPacketData(const std::string& sid, bool canUpgrade) const;

  private:
    void doAccept();
    void openWebSocket(const std::shared_ptr<HttpSession>& http, Request&& req,
                       HttpRequest&& handshake, std::size_t handshakeBytes);
    // Takes a place for a new session from address within the session limits and the memory
    // budget, or says which one is full.
    std::optional<Refusal> admit(const std::string& address);
    // Refuses a new session over either transport with HTTP 503.
    void refuseSession(const std::shared_ptr<HttpSession>& http, unsigned version, Refusal reason);

    const ServerOptions options_;
    // One io_context per thread, each run by its thread alone: no scheduler shared between
    // threads, so handlers of a connection never wait for another thread's lock.
    std::vector<std::unique_ptr<asio::io_context>> contexts_;
    std::vector<asio::executor_work_guard<asio::io_context::executor_type>> work_;
    std::atomic<std::size_t> nextContext_{0};
    std::optional<tcp::acceptor> acceptor_;
    std::optional<asio::steady_timer> acceptRetry_;
    std::vector<std::thread> threads_;
    std::atomic<bool> stopping_{false};
    bool started_ = false;

    mutable std::mutex mutex_;
    std::condition_variable drained_;
    std::unordered_map<std::string, std::shared_ptr<Session>> sessions_;
    std::unordered_map<Closable*, std::weak_ptr<Closable>> connections_;
    // Places taken in the session limits: in all, and per remote address.
    std::size_t admitted_ = 0;
    std::unordered_map<std::string, std::size_t> admittedPerAddress_;
    std::function<void(std::shared_ptr<Connection>)> connectionHandler_;
    HttpHandler httpHandler_;
    // Set before start(), read by the network threads.
    std::function<void(Refusal, const std::string&)> refusalHandler_;

    std::array<std::atomic<std::uint64_t>, kRefusalCount> refusals_{};
    const std::shared_ptr<MemoryBudget> budget_ = std::make_shared<MemoryBudget>();
};

// Parses a beast request into the public form.
HttpRequest toHttpRequest(const Request& req, const std::string& remoteAddress);
// What a session keeps of the request that opened it (the target, the remote address and the
// headers named in options.handshakeHeaders); bytes receives its size.
HttpRequest keptHandshake(const Request& req, const std::string& remoteAddress,
                          const ServerOptions& options, std::size_t& bytes);

}  // namespace sio::engineio
