/*
 * Runs the server side of Engine.IO: it accepts sockets, spreads them over io_contexts with one
 * thread each, and routes every HTTP request to a new or existing session. handleRequest() checks
 * the query, passes requests with a sid to their Session, and puts the others through admit()
 * before one is created. Each admission has to be given back through release(). The session and
 * connection registries and the admission counts are shared between network threads and guarded by
 * mutex_. stop() closes the acceptor, then sessions and connections, and only then joins the
 * threads.
 */
#include "engine/engine_core.hpp"

#include <sched.h>

#include <future>

#include "engine/http_session.hpp"
#include "engine/ids.hpp"
#include "engine/query.hpp"
#include "engine/session.hpp"
#include "engine/ws_transport.hpp"

namespace sio::engineio {

namespace {

const char* errorMessage(ErrorCode code) {
    switch (code) {
        case ErrorCode::UnknownTransport:
            return "Transport unknown";
        case ErrorCode::UnknownSid:
            return "Session ID unknown";
        case ErrorCode::BadHandshakeMethod:
            return "Bad handshake method";
        case ErrorCode::BadRequest:
            return "Bad request";
        case ErrorCode::Forbidden:
            return "Forbidden";
        case ErrorCode::UnsupportedProtocolVersion:
            return "Unsupported protocol version";
    }
    return "Bad request";
}

// How long stop() waits for connections to close by themselves before cutting them.
constexpr auto kGracefulClose = std::chrono::milliseconds(1000);

// What a kept header costs beyond its text: its node in the map and two string objects.
constexpr std::size_t kHeaderRecordBytes = 96;

// Only these three reasons are named to the client; the others, such as the memory budget, get the
// general text.
const char* busyMessage(Refusal reason) {
    switch (reason) {
        case Refusal::SessionsPerAddress:
            return "Too many sessions from this address";
        case Refusal::SessionsTotal:
            return "Too many sessions";
        case Refusal::ShuttingDown:
            return "Shutting down";
        default:
            return "Server busy";
    }
}

}  // namespace

// Forbidden has no reason of its own here and is counted as a bad request.
Refusal refusalOf(ErrorCode code) {
    switch (code) {
        case ErrorCode::UnknownTransport:
            return Refusal::UnknownTransport;
        case ErrorCode::UnknownSid:
            return Refusal::UnknownSession;
        case ErrorCode::BadHandshakeMethod:
            return Refusal::BadHandshakeMethod;
        case ErrorCode::UnsupportedProtocolVersion:
            return Refusal::UnsupportedProtocol;
        case ErrorCode::BadRequest:
        case ErrorCode::Forbidden:
            break;
    }
    return Refusal::BadRequest;
}

Response textResponse(http::status status, std::string body, unsigned version, bool keepAlive,
                      const char* contentType) {
    Response res{status, version};
    res.set(http::field::content_type, contentType);
    res.keep_alive(keepAlive);
    res.body() = std::move(body);
    // Has to follow the body, because it sets Content-Length from the body's size.
    res.prepare_payload();
    return res;
}

// The JSON is joined without escaping, which works because the fixed messages contain no quotes.
// Forbidden answers 403, the other codes 400.
Response errorResponse(ErrorCode code, unsigned version, bool keepAlive) {
    std::string body = "{\"code\":" + std::to_string(static_cast<int>(code)) + ",\"message\":\"" +
                       errorMessage(code) + "\"}";
    return textResponse(
        code == ErrorCode::Forbidden ? http::status::forbidden : http::status::bad_request,
        std::move(body), version, keepAlive, "application/json");
}

HttpRequest toHttpRequest(const Request& req, const std::string& remoteAddress) {
    HttpRequest out;
    out.method = std::string(req.method_string());
    out.target = std::string(req.target());
    const auto q = out.target.find('?');
    // Splits at the first '?'. Without one, substr() gets npos and the whole target is the path.
    out.path = out.target.substr(0, q);
    if (q != std::string::npos) out.query = out.target.substr(q + 1);
    for (const auto& field : req) {
        std::string name(field.name_string());
        for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // Names are lower-cased so that lookups do not depend on the sender's spelling. emplace()
        // leaves an existing entry alone, and the value is then appended: two fields with "a" and
        // "b" become "a, b".
        auto [it, inserted] = out.headers.emplace(std::move(name), std::string(field.value()));
        if (!inserted) it->second += ", " + std::string(field.value());
    }
    out.body = req.body();
    out.remoteAddress = remoteAddress;
    return out;
}

// The reduced form of toHttpRequest() that a session keeps: no body, and only the headers the
// options ask for. `bytes` receives an estimate of the memory it takes, for the handshake limit
// and the session.
HttpRequest keptHandshake(const Request& req, const std::string& remoteAddress,
                          const ServerOptions& options, std::size_t& bytes) {
    HttpRequest out;
    out.method = std::string(req.method_string());
    out.target = std::string(req.target());
    const auto q = out.target.find('?');
    out.path = out.target.substr(0, q);
    if (q != std::string::npos) out.query = out.target.substr(q + 1);
    out.remoteAddress = remoteAddress;
    bytes = sizeof(HttpRequest) + out.method.size() + out.target.size() + out.path.size() +
            out.query.size() + out.remoteAddress.size();
    for (const auto& field : req) {
        std::string name(field.name_string());
        for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        bool wanted = false;
        // The comparison is exact against the lower-cased name, so the configured names must be in
        // lower case to match.
        for (const auto& keep : options.handshakeHeaders) wanted = wanted || keep == name;
        if (!wanted) continue;
        auto [it, inserted] = out.headers.emplace(std::move(name), std::string(field.value()));
        if (!inserted) it->second += ", " + std::string(field.value());
        // A 4-byte name with an 11-byte value counts 4 + 11 + 96 = 111 bytes. A repeated header is
        // charged the full record again although it shares one entry, so the estimate leans high.
        bytes += field.name_string().size() + field.value().size() + kHeaderRecordBytes;
    }
    return out;
}

namespace {

// The CPUs this process may run on (its affinity: taskset, a container's CPU set), not the
// machine's: more network threads than that only take turns on the same CPUs.
int usableCpus() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0) {
        const int n = CPU_COUNT(&set);
        if (n > 0) return n;
    }
    // Used when the affinity cannot be read. It may return 0, which the constructor raises to 1.
    return static_cast<int>(std::thread::hardware_concurrency());
}

}  // namespace

EngineCore::EngineCore(ServerOptions options) : options_(std::move(options)) {
    int threads = options_.threads > 0 ? options_.threads : usableCpus();
    if (threads < 1) threads = 1;
    // One io_context per thread; the hint of 1 tells asio that a single thread will run it.
    for (int i = 0; i < threads; ++i) contexts_.push_back(std::make_unique<asio::io_context>(1));
    // The acceptor and its retry timer share the first context, so their handlers run on one
    // thread and need no lock between them.
    acceptor_.emplace(contexts_.front()->get_executor());
    acceptRetry_.emplace(acceptor_->get_executor());
}

EngineCore::~EngineCore() {
    // Joins the threads, so no handler runs while the members below are destroyed. The timer and
    // the acceptor go next because they must not outlive their io_context.
    stop();
    acceptRetry_.reset();
    acceptor_.reset();
    work_.clear();
    // Pending handlers (and the objects they hold) go with the io_contexts, while the
    // registries they unregister from still exist.
    contexts_.clear();
}

// Runs in the caller's thread up to listen(), and a bad address or a port in use throws from here.
// started_ is set only after that, so stop() has nothing to do after a failed start.
std::uint16_t EngineCore::start() {
    if (started_) throw std::logic_error("sio server already started");
    const tcp::endpoint endpoint(asio::ip::make_address(options_.bind), options_.port);
    acceptor_->open(endpoint.protocol());
    acceptor_->set_option(asio::socket_base::reuse_address(true));
    if (endpoint.address().is_v6()) {
        // "::" serves IPv4 clients too.
        error_code ignored;
        acceptor_->set_option(asio::ip::v6_only(false), ignored);
    }
    acceptor_->bind(endpoint);
    acceptor_->listen(asio::socket_base::max_listen_connections);
    // Read back from the socket, because with port 0 the system chooses the number.
    const std::uint16_t port = acceptor_->local_endpoint().port();
    started_ = true;
    for (auto& context : contexts_) {
        // The guard keeps run() from returning while its context has no work yet.
        work_.push_back(asio::make_work_guard(*context));
        threads_.emplace_back([c = context.get()] { c->run(); });
    }
    // Started on the acceptor's own thread, since from now on the acceptor may be used only there.
    asio::dispatch(acceptor_->get_executor(), [this] { doAccept(); });
    return port;
}

// Hands out the contexts in turn: with 4 of them, a counter value of 5 picks index 1. Only the
// count matters, not its order with other memory, so relaxed is enough.
asio::io_context& EngineCore::nextContext() {
    return *contexts_[nextContext_.fetch_add(1, std::memory_order_relaxed) % contexts_.size()];
}

// The accepted socket is tied to the next context in turn, so its handlers may run on another
// thread than this one. Each handler starts the next accept, so one is outstanding at a time.
void EngineCore::doAccept() {
    acceptor_->async_accept(nextContext().get_executor(), [this](error_code ec, TcpSocket socket) {
        if (stopping_ || ec == asio::error::operation_aborted) return;
        if (ec) {
            // Out of descriptors or similar: try again shortly instead of
            // spinning.
            acceptRetry_->expires_after(std::chrono::milliseconds(50));
            acceptRetry_->async_wait([this](error_code wait) {
                if (!wait && !stopping_) doAccept();
            });
            return;
        }
        error_code ignored;
        // Small packets should leave at once instead of waiting to be merged. A failure costs only
        // latency and is ignored.
        socket.set_option(tcp::no_delay(true), ignored);
        // No reference is kept here, so the session lives on through what start() sets going.
        std::make_shared<HttpSession>(*this, std::move(socket))->start();
        doAccept();
    });
}

// Blocks until the network threads have ended, so it must not be called from one of them, which
// would wait for itself.
void EngineCore::stop() {
    // The exchange lets exactly one caller do the work. Others return at once, possibly before the
    // shutdown is complete.
    if (!started_ || stopping_.exchange(true)) return;
    std::promise<void> closed;
    // The acceptor is closed on its own thread, and waiting for that ensures no accept handler is
    // using it at the same moment.
    asio::dispatch(acceptor_->get_executor(), [this, &closed] {
        error_code ignored;
        acceptor_->close(ignored);
        acceptRetry_->cancel();
        closed.set_value();
    });
    closed.get_future().wait();

    // The pointers are copied out so that shutdown() runs without mutex_, which removeSession()
    // and findSession() need.
    std::vector<std::shared_ptr<Session>> sessions;
    {
        std::lock_guard lock(mutex_);
        for (auto& [sid, s] : sessions_) sessions.push_back(s);
    }
    for (auto& s : sessions) s->shutdown();
    sessions.clear();

    // Turns the weak entries into strong references under the lock and skips objects already being
    // destroyed. Closing then happens outside the lock, which untrack() needs.
    const auto live = [this] {
        std::vector<std::shared_ptr<Closable>> out;
        std::lock_guard lock(mutex_);
        for (auto& [raw, weak] : connections_)
            if (auto c = weak.lock()) out.push_back(std::move(c));
        return out;
    };
    for (auto& c : live()) c->closeIfIdle();
    const auto cut = [&] {
        for (auto& c : live()) c->forceClose();
    };
    {
        std::unique_lock lock(mutex_);
        // Ends as soon as untrack() removes the last connection, or after one second.
        drained_.wait_for(lock, kGracefulClose, [this] { return connections_.empty(); });
    }
    cut();
    {
        // Gives the connections just cut the time to run their last handlers before the contexts
        // stop. Together the two waits take at most about two seconds.
        std::unique_lock lock(mutex_);
        drained_.wait_for(lock, kGracefulClose, [this] { return connections_.empty(); });
    }
    work_.clear();
    // Ends run() even where handlers are still pending; those are destroyed later with the
    // contexts.
    for (auto& context : contexts_) context->stop();
    for (auto& t : threads_) t.join();
    threads_.clear();
    std::unordered_map<std::string, std::shared_ptr<Session>> left;
    {
        std::lock_guard lock(mutex_);
        // Swapped out so that detach() runs without the lock and the registry is already empty.
        left.swap(sessions_);
    }
    for (auto& [sid, s] : left) s->detach();
}

void EngineCore::setConnectionHandler(std::function<void(std::shared_ptr<Connection>)> handler) {
    std::lock_guard lock(mutex_);
    connectionHandler_ = std::move(handler);
}

void EngineCore::setHttpHandler(HttpHandler handler) {
    std::lock_guard lock(mutex_);
    httpHandler_ = std::move(handler);
}

// Returns a copy, so the caller runs the handler without holding mutex_ and a later replacement
// does not affect a call in progress.
HttpHandler EngineCore::httpHandler() {
    std::lock_guard lock(mutex_);
    return httpHandler_;
}

// The returned pointer keeps the session alive for the caller even if another thread removes it
// right afterwards.
std::shared_ptr<Session> EngineCore::findSession(const std::string& sid) {
    std::lock_guard lock(mutex_);
    auto it = sessions_.find(sid);
    return it == sessions_.end() ? nullptr : it->second;
}

void EngineCore::removeSession(const std::string& sid) {
    std::lock_guard lock(mutex_);
    sessions_.erase(sid);
}

// The handler is copied under the lock but called outside it, so application code may call back
// into this class without blocking on mutex_.
void EngineCore::announce(const std::shared_ptr<Session>& session) {
    std::function<void(std::shared_ptr<Connection>)> handler;
    {
        std::lock_guard lock(mutex_);
        handler = connectionHandler_;
    }
    if (handler) handler(session);
}

// The raw pointer is the key because a weak reference that has expired can no longer say which
// object it stood for.
void EngineCore::track(Closable* c, std::weak_ptr<Closable> weak) {
    std::lock_guard lock(mutex_);
    connections_.emplace(c, std::move(weak));
}

void EngineCore::untrack(Closable* c) {
    std::lock_guard lock(mutex_);
    connections_.erase(c);
    // Wakes stop(), which waits for the last connection to go.
    if (connections_.empty()) drained_.notify_all();
}

// The sid is inserted without escaping, so it must not contain quotes or backslashes. For a
// session that cannot upgrade the list is "[]".
std::string EngineCore::openPacketData(const std::string& sid, bool canUpgrade) const {
    return "{\"sid\":\"" + sid + "\",\"upgrades\":" + (canUpgrade ? "[\"websocket\"]" : "[]") +
           ",\"pingInterval\":" + std::to_string(options_.pingInterval.count()) +
           ",\"pingTimeout\":" + std::to_string(options_.pingTimeout.count()) +
           ",\"maxPayload\":" + std::to_string(options_.maxPayload) + "}";
}

// Ends the session that the target's sid names. A target without a query or with an unknown sid
// changes nothing.
void EngineCore::rejectOversizedBody(const std::string& target) {
    const auto q = target.find('?');
    if (q == std::string::npos) return;
    if (auto sid = queryValue(std::string_view(target).substr(q + 1), "sid")) {
        if (auto session = findSession(*sid)) session->abortOversized();
    }
}

// The counters are independent totals, so relaxed additions are enough. The handler runs on the
// thread that refused the request and delays it for as long as it takes.
void EngineCore::refuse(Refusal reason, const std::string& remoteAddress) {
    refusals_[static_cast<std::size_t>(reason)].fetch_add(1, std::memory_order_relaxed);
    if (refusalHandler_) refusalHandler_(reason, remoteAddress);
}

Response EngineCore::refuseWith(ErrorCode code, unsigned version, bool keepAlive,
                                const std::string& remoteAddress) {
    refuse(refusalOf(code), remoteAddress);
    return errorResponse(code, version, keepAlive);
}

// Unlike the connection and HTTP handlers, this one is written and read without mutex_, so it has
// to be set before start().
void EngineCore::setRefusalHandler(std::function<void(Refusal, const std::string&)> handler) {
    refusalHandler_ = std::move(handler);
}

// The values are read one after another and do not form a single snapshot. The session figure
// counts admissions, including WebSocket handshakes still in progress.
TransportStats EngineCore::stats() const {
    TransportStats out;
    for (std::size_t i = 0; i < kRefusalCount; ++i)
        out.refusals[i] = refusals_[i].load(std::memory_order_relaxed);
    {
        std::lock_guard lock(mutex_);
        out.sessions = admitted_;
    }
    out.bufferedBytes = budget_->used();
    return out;
}

// An empty result means admitted, and one release() for the same address is then owed. A session
// limit of 0 means no limit.
std::optional<Refusal> EngineCore::admit(const std::string& address) {
    if (stopping_) return Refusal::ShuttingDown;
    if (budget_->used() > options_.maxBufferedBytes) return Refusal::MemoryBudget;
    // Check and count happen under one lock, so two handshakes on different threads cannot both
    // take the last place.
    std::lock_guard lock(mutex_);
    if (options_.maxSessions > 0 && admitted_ >= options_.maxSessions)
        return Refusal::SessionsTotal;
    // Creates a zero entry for a new address. Zero never reaches a positive limit, so a refusal
    // does not leave an empty entry behind.
    auto& fromAddress = admittedPerAddress_[address];
    if (options_.maxSessionsPerAddress > 0 && fromAddress >= options_.maxSessionsPerAddress)
        return Refusal::SessionsPerAddress;
    ++fromAddress;
    ++admitted_;
    return std::nullopt;
}

// Lowers both counts together; an address with no admission changes neither. The entry is erased
// at zero, so the map does not grow with addresses that have left.
void EngineCore::release(const std::string& address) {
    std::lock_guard lock(mutex_);
    auto it = admittedPerAddress_.find(address);
    if (it == admittedPerAddress_.end()) return;
    --admitted_;
    if (--it->second == 0) admittedPerAddress_.erase(it);
}

void EngineCore::refuseSession(const std::shared_ptr<HttpSession>& http, unsigned version,
                               Refusal reason) {
    refuse(reason, http->remoteAddress());
    // A WebSocket handshake gets the same answer before its upgrade: the official client
    // reports an upgrade refused with an HTTP status and tries again later, whereas a socket
    // upgraded and closed (1013) before the open packet leaves it waiting.
    const std::string body = std::string(R"({"code":4,"message":")") + busyMessage(reason) + "\"}";
    http->respond(
        textResponse(http::status::service_unavailable, body, version, false, "application/json"));
}

void EngineCore::handleRequest(const std::shared_ptr<HttpSession>& http, Request&& req) {
    // Read now because req is moved from further down. The target and query are views into req and
    // hold only as long as it is intact.
    const unsigned version = req.version();
    const bool keepAlive = req.keep_alive();
    const std::string_view target = req.target();
    const auto q = target.find('?');
    const std::string_view query =
        q == std::string_view::npos ? std::string_view{} : target.substr(q + 1);
    const auto reject = [&](ErrorCode code) {
        http->respond(refuseWith(code, version, keepAlive, http->remoteAddress()));
    };

    const auto transport = queryValue(query, "transport");
    if (!transport || (*transport != "polling" && *transport != "websocket"))
        return reject(ErrorCode::UnknownTransport);
    const auto eio = queryValue(query, "EIO");
    if (!eio || *eio != "4") return reject(ErrorCode::UnsupportedProtocolVersion);
    const bool upgrade = websocket::is_upgrade(req);
    const bool isWebSocket = *transport == "websocket";
    // WebSocket frames sent before the handshake answer would be lost with the HTTP buffer.
    if (upgrade && http->hasReadAhead()) {
        http->respond(refuseWith(ErrorCode::BadRequest, version, false, http->remoteAddress()));
        return;
    }

    // A sid means an existing session: an upgrade becomes its probe, a GET its poll and a POST its
    // incoming packets.
    if (auto sid = queryValue(query, "sid")) {
        auto session = findSession(*sid);
        if (!session) return reject(ErrorCode::UnknownSid);
        if (upgrade) {
            if (!isWebSocket) return reject(ErrorCode::BadRequest);
            // releaseStream() takes the socket from the HTTP session, so nothing after this may
            // answer through `http`.
            auto ws = std::make_shared<WsTransport>(*this, http->releaseStream());
            // The callback keeps the transport and the session alive until the handshake ends. If
            // it fails, the probe is dropped and the session is not told.
            ws->accept(std::move(req), [ws, session](error_code ec) {
                if (!ec) session->onProbe(ws);
            });
            return;
        }
        if (isWebSocket) return reject(ErrorCode::BadRequest);
        if (req.method() == http::verb::get) return session->onPoll(http, version, keepAlive);
        if (req.method() == http::verb::post)
            return session->onPost(http, std::move(req.body()), version, keepAlive);
        return reject(ErrorCode::BadRequest);
    }

    if (req.method() != http::verb::get) return reject(ErrorCode::BadHandshakeMethod);
    // The transport in the query and the Upgrade header must agree, so "websocket" without an
    // upgrade is refused, and so is "polling" with one.
    if (isWebSocket != upgrade) return reject(ErrorCode::BadRequest);
    std::size_t handshakeBytes = 0;
    HttpRequest handshake = keptHandshake(req, http->remoteAddress(), options_, handshakeBytes);
    // Tested before admit(), so this refusal has no admission to give back.
    if (handshakeBytes > options_.maxHandshakeBytes) {
        refuse(Refusal::HandshakeTooLarge, http->remoteAddress());
        http->respond(textResponse(http::status::request_header_fields_too_large,
                                   "Request Header Fields Too Large", version, false));
        return;
    }
    if (auto full = admit(http->remoteAddress())) return refuseSession(http, version, *full);
    if (isWebSocket)
        return openWebSocket(http, std::move(req), std::move(handshake), handshakeBytes);

    // The session gets a context of its own choice rather than the socket's, because its later
    // requests may come in over other connections.
    auto session = std::make_shared<Session>(*this, randomId(), nextContext().get_executor(),
                                             std::move(handshake), handshakeBytes,
                                             Session::Transport::Polling);
    {
        // Registered before the open packet is sent, because the client's next request may arrive
        // on another thread and must find the sid.
        std::lock_guard lock(mutex_);
        sessions_.emplace(session->id(), session);
    }
    // Runs on the session's executor. The handshake is answered first, and only then does the
    // connection handler learn of the session.
    asio::dispatch(session->strand(), [this, session, http, version, keepAlive] {
        session->openPolling(http, version, keepAlive);
        announce(session);
    });
}

// Takes over an admission already counted by handleRequest(). The session is created only after
// the upgrade succeeds, so a client that drops out halfway never appears in the registry.
void EngineCore::openWebSocket(const std::shared_ptr<HttpSession>& http, Request&& req,
                               HttpRequest&& handshake, std::size_t handshakeBytes) {
    auto ws = std::make_shared<WsTransport>(*this, http->releaseStream());
    auto hs = std::make_shared<HttpRequest>(std::move(handshake));
    ws->accept(std::move(req), [this, ws, hs, handshakeBytes](error_code ec) {
        if (ec || stopping_) {
            // There is no Session yet that could give the admission back, so it is done here, when
            // the upgrade failed or the server is stopping.
            release(hs->remoteAddress);
            return;
        }
        // Uses the socket's own executor, so session and transport run on the same thread.
        auto session = std::make_shared<Session>(*this, randomId(), ws->executor(), std::move(*hs),
                                                 handshakeBytes, Session::Transport::WebSocket);
        {
            std::lock_guard lock(mutex_);
            sessions_.emplace(session->id(), session);
        }
        session->openWebSocket(ws);
    });
}

}  // namespace sio::engineio
