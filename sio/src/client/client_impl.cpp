/*
 * Runs a Socket.IO client session on its own network thread. connect() and emit() post closures to
 * that thread, where state_ moves from Idle through Opening (transport) and Joining (namespace) to
 * Connected, with Waiting between retries and Closed at the end. Outgoing events are encoded into
 * frames for the engine; incoming frames pass through the decoder to onSocketPacket(). Callbacks
 * leave through deliver(), which runs them inline or hands them to options_.post. Nothing posted
 * runs before start(), and close() is final.
 */
#include "client_impl.hpp"

#include <boost/asio/post.hpp>
#include <random>
#include <stdexcept>

#include "tls.hpp"
#include "url.hpp"

namespace sio {

namespace asio = boost::asio;
using client_detail::HandlerTable;

namespace {

// The engine sits behind a shared_ptr so that copies of the returned function advance one sequence
// instead of each repeating it. Values fall in [0, 1).
std::function<double()> jitterSource() {
    auto engine = std::make_shared<std::mt19937_64>(std::random_device{}());
    return [engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); };
}

// Ensures a leading slash: "" becomes "/", "admin" becomes "/admin", and "/admin" is unchanged.
std::string normalizeNamespace(std::string nsp) {
    if (nsp.empty() || nsp.front() != '/') nsp.insert(nsp.begin(), '/');
    return nsp;
}

}  // namespace

// Throws std::invalid_argument when the URL cannot be parsed, before any thread exists. The timers
// are bound to ioc_, so ioc_ has to be declared ahead of them in the class.
Client::Impl::Impl(ClientOptions options)
    : options_(std::move(options)),
      backoff_(options_.reconnectionDelay, options_.reconnectionDelayMax,
               options_.randomizationFactor, jitterSource()),
      reconnectTimer_(std::in_place, *ioc_),
      connectTimer_(std::in_place, *ioc_) {
    std::string error;
    auto url = client_detail::parseServerUrl(options_.url, error);
    if (!url) throw std::invalid_argument("sio::Client: " + error);
    engineOptions_.endpoint.url = *url;
    engineOptions_.endpoint.connectTimeout = options_.connectTimeout;
    engineOptions_.endpoint.maxIncoming = options_.maxIncomingPayload;
    if (url->secure)
        engineOptions_.endpoint.tls = client_detail::makeClientTlsContext(options_.caFile);
    engineOptions_.path = options_.path.empty() ? "/socket.io/" : options_.path;
    engineOptions_.query = url->query;
    engineOptions_.websocketOnly = options_.websocketOnly;
    nsp_ = normalizeNamespace(options_.nsp);
    // The URL's path names the namespace only when the option leaves it at the root: a path of
    // "/admin" with an empty nsp gives "/admin", while an explicit "/chat" wins over the path.
    if (nsp_ == "/" && url->path != "/") nsp_ = url->path;
}

// The thread's closure holds a reference to this object, so the last one can be dropped on that
// very thread, which cannot join itself. Destroying a std::thread that is still joinable would
// terminate the program.
Client::Impl::~Impl() {
    if (thread_.joinable()) thread_.detach();  // only reached on the network thread itself
}

void Client::Impl::start() {
    // The work guard keeps run() from returning while there is nothing to do, such as before the
    // first connect().
    work_.emplace(ioc_->get_executor());
    // Set before the thread exists, so that close() cannot read false and take a thread that is
    // just starting for one that has finished.
    running_ = true;
    thread_ = std::thread([self = shared_from_this()] {
        for (;;) {
            // A normal return from run() means the loop ran out of work or was stopped, and ends
            // the thread. After an exception, run() may simply be called again without restarting
            // the context.
            try {
                self->ioc_->run();
                break;
            } catch (...) {
                // A callback threw on the network thread; the connection carries on.
            }
        }
        std::lock_guard lock(self->runMu_);
        self->running_ = false;
        self->runCv_.notify_all();
    });
}

void Client::Impl::connect() {
    toNetwork([self = shared_from_this()] {
        // Acts only from Idle, so a call while connecting, connected, waiting to retry or closed
        // changes nothing. From Idle it also resets the backoff, giving a client that had used up
        // its attempts a new series.
        if (self->state_ != State::Idle) return;
        self->backoff_.reset();
        self->openEngine();
    });
}

void Client::Impl::close() {
    // Only the first call does the shutdown. A later call from another thread just waits for the
    // network thread to end; on the network thread it returns at once, since joining itself would
    // deadlock.
    if (closing_.exchange(true)) {
        if (thread_.joinable() && std::this_thread::get_id() != thread_.get_id()) thread_.join();
        return;
    }
    // Cleared before anything else, so callbacks already queued through options_.post do nothing
    // when they finally run. The caller therefore gets no disconnect report for its own close().
    table_->alive = false;
    connected_ = false;
    if (std::this_thread::get_id() == thread_.get_id()) {
        // Called from a callback on the network thread: finish there without waiting.
        shutdown();
        work_.reset();
        // The pending wait keeps run() going for up to two seconds while the close handshakes
        // finish, then stops the loop. The handler holds the timer's own shared_ptr so that the
        // timer lives until it fires, and the thread's closure keeps this object alive meanwhile.
        auto stopper = std::make_shared<asio::steady_timer>(*ioc_, std::chrono::seconds(2));
        stopper->async_wait([this, stopper](const boost::system::error_code&) { ioc_->stop(); });
        return;
    }
    toNetwork([self = shared_from_this()] {
        self->shutdown();
        self->work_.reset();
    });
    {
        // The close handshakes get a short while; then the loop is stopped regardless.
        std::unique_lock lock(runMu_);
        if (!runCv_.wait_for(lock, std::chrono::seconds(2), [this] { return !running_; }))
            ioc_->stop();
    }
    if (thread_.joinable()) thread_.join();
    // The thread is gone: release the loop and everything bound to it (the resolver's
    // helper thread included).
    std::lock_guard lock(postMu_);
    // The engine and timers refer to the loop, so they are released before it. With postMu_ held,
    // a concurrent toNetwork() sees either a live loop or a null one.
    engine_.reset();
    reconnectTimer_.reset();
    connectTimer_.reset();
    ioc_.reset();
}

// After close() has released the loop the function is dropped unrun, so an ack callback kept by
// the caller can still be invoked late.
void Client::Impl::toNetwork(std::function<void()> fn) {
    std::lock_guard lock(postMu_);
    if (ioc_) asio::post(*ioc_, std::move(fn));
}

// Runs on the network thread. State becomes Closed first, so whatever the later steps trigger
// finds the client closed and schedules no retry. Queued events and outstanding ack callbacks are
// discarded without being called.
void Client::Impl::shutdown() {
    state_ = State::Closed;
    reconnectTimer_->cancel();
    connectTimer_->cancel();
    // Tells the server that this side is leaving the namespace; without an open engine there is
    // nobody to tell.
    if (engine_ && engine_->isOpen()) {
        socketio::Packet bye;
        bye.type = socketio::PacketType::Disconnect;
        bye.nsp = nsp_;
        sendPacket(std::move(bye));
    }
    dropEngine();
    pending_.clear();
    acks_.clear();
}

void Client::Impl::emit(std::string event, Json args, AckCallback ack) {
    if (closing_) return;
    // The arguments travel as an array, so a single value is wrapped: 5 becomes [5], and {"a":1}
    // becomes [{"a":1}].
    if (!args.is_array()) args = Json::array({std::move(args)});
    auto out =
        std::make_shared<Outgoing>(Outgoing{std::move(event), std::move(args), std::move(ack)});
    toNetwork([self = shared_from_this(), out] {
        if (self->state_ == State::Closed) return;
        // Requiring an empty queue keeps a new event behind those emitted earlier. In any other
        // state short of Closed the event waits in pending_ until onConnected() sends it.
        if (self->state_ == State::Connected && self->pending_.empty())
            return self->sendEvent(std::move(*out));
        self->pending_.push_back(std::move(*out));
    });
}

// Starts one connection attempt. The decoder is reset so that a packet left half assembled by the
// previous connection cannot mix with the new stream.
void Client::Impl::openEngine() {
    state_ = State::Opening;
    decoder_.reset();
    // One deadline covers both opening the transport and joining the namespace; onConnected()
    // cancels it.
    connectTimer_->expires_after(options_.connectTimeout);
    // The handlers hold weak references because this object owns the engine and the engine holds
    // them; strong ones would form a cycle.
    std::weak_ptr<Impl> weak = shared_from_this();
    connectTimer_->async_wait([weak](const boost::system::error_code& ec) {
        auto self = weak.lock();
        if (ec || !self) return;
        // The wait can complete just before a cancel, so the state is checked again to spare a
        // connection that has since been established.
        if (self->state_ == State::Opening || self->state_ == State::Joining)
            self->attemptFailed("connection timed out");
    });
    engine_ = std::make_shared<client_detail::EngineConnection>(
        ioc_->get_executor(), engineOptions_,
        client_detail::EngineConnection::Handlers{
            [weak] {
                if (auto self = weak.lock()) self->onEngineOpen();
            },
            [weak](engineio::Packet&& p) {
                if (auto self = weak.lock()) self->onEngineMessage(std::move(p));
            },
            [weak](const std::string& reason, const std::string& detail) {
                if (auto self = weak.lock()) self->onEngineClosed(reason, detail);
            }});
    engine_->open();
}

// The transport is up, but events must wait until the server accepts the namespace. Auth data is
// sent only when it is a JSON object.
void Client::Impl::onEngineOpen() {
    if (state_ != State::Opening) return;
    state_ = State::Joining;
    socketio::Packet hello;
    hello.type = socketio::PacketType::Connect;
    hello.nsp = nsp_;
    if (options_.auth.is_object()) hello.data = options_.auth;
    sendPacket(std::move(hello));
}

void Client::Impl::onEngineMessage(engineio::Packet&& packet) {
    // A text frame begins a packet and binary frames supply its attachments, so a packet with two
    // attachments is complete only after the third frame.
    auto status = packet.binary ? decoder_.addBinary(packet.data) : decoder_.addText(packet.data);
    switch (status) {
        case socketio::Decoder::Status::Complete:
            onSocketPacket(decoder_.take());
            break;
        case socketio::Decoder::Status::NeedsAttachment:
            break;
        case socketio::Decoder::Status::Error: {
            // The text is copied out first because dropEngine() resets the decoder that holds it.
            // onEngineClosed() then reports the failure and retries as for a lost connection.
            std::string detail = "malformed packet from the server: " + decoder_.error();
            dropEngine();
            onEngineClosed("parse error", detail);
            break;
        }
    }
}

void Client::Impl::onSocketPacket(socketio::Packet&& packet) {
    using socketio::PacketType;
    if (packet.nsp != nsp_) return;
    switch (packet.type) {
        case PacketType::Connect:
            if (state_ == State::Joining) onConnected();
            break;
        case PacketType::ConnectError: {
            std::string message = "the server refused the connection";
            if (packet.data && packet.data->is_string()) {
                message = packet.data->get<std::string>();
            } else if (packet.data && packet.data->is_object() &&
                       packet.data->contains("message") && (*packet.data)["message"].is_string()) {
                message = (*packet.data)["message"].get<std::string>();
            }
            // A refusal is the server's answer, not a fault: no automatic retry.
            connectTimer_->cancel();
            dropEngine();
            // Idle lets connect() be called again. Events still in pending_ are kept and go out if
            // a later attempt succeeds.
            state_ = State::Idle;
            deliverError(message);
            break;
        }
        // The server ended the session on purpose, so the client goes to Idle and does not
        // reconnect by itself. Outstanding ack callbacks are dropped uncalled.
        case PacketType::Disconnect:
            if (state_ != State::Connected) break;
            dropEngine();
            state_ = State::Idle;
            connected_ = false;
            acks_.clear();
            deliver([](HandlerTable& t) {
                // The callback is copied under the lock and called after unlocking, so it may
                // itself register or remove handlers without deadlocking. The other deliveries do
                // the same.
                std::unique_lock lock(t.mu);
                auto fn = t.disconnect;
                lock.unlock();
                if (fn) fn("io server disconnect");
            });
            break;
        case PacketType::Event:
        case PacketType::BinaryEvent: {
            if (state_ != State::Connected || !packet.data || !packet.data->is_array() ||
                packet.data->empty() || !(*packet.data)[0].is_string())
                break;
            Json& data = *packet.data;
            std::string name = data[0].get<std::string>();
            Json args = Json::array();
            // The first element is the event name and the rest are its arguments: ["chat","hi",3]
            // calls the "chat" handler with ["hi",3].
            for (std::size_t i = 1; i < data.size(); ++i) args.push_back(std::move(data[i]));
            // When the server asked for no answer, the handler still gets a callable ack, which
            // does nothing.
            Client::Ack ack = [](Json) {};
            if (packet.id) {
                std::weak_ptr<Impl> weak = shared_from_this();
                // The flag is shared by every copy of the ack, so only the first call through any
                // of them sends an answer. The session number is captured so that sendAck() can
                // discard an answer that outlives its connection.
                auto once = std::make_shared<std::atomic<bool>>(false);
                auto session = session_;
                auto id = *packet.id;
                ack = [weak, once, session, id](Json answer) {
                    if (once->exchange(true)) return;
                    if (auto self = weak.lock())
                        self->toNetwork([self, session, id, a = std::move(answer)]() mutable {
                            self->sendAck(session, id, std::move(a));
                        });
                };
            }
            deliver([name = std::move(name), args = std::move(args),
                     ack = std::move(ack)](HandlerTable& t) {
                std::unique_lock lock(t.mu);
                auto it = t.events.find(name);
                if (it == t.events.end()) return;
                auto fn = it->second;
                lock.unlock();
                fn(args, ack);
            });
            break;
        }
        case PacketType::Ack:
        case PacketType::BinaryAck: {
            if (!packet.id) break;
            auto it = acks_.find(*packet.id);
            // An answer with an unknown id is ignored. Entries are erased before delivery, so a
            // repeated answer finds nothing and the callback runs at most once.
            if (it == acks_.end()) break;
            auto fn = std::move(it->second);
            acks_.erase(it);
            Json args =
                packet.data && packet.data->is_array() ? std::move(*packet.data) : Json::array();
            deliver([fn = std::move(fn), args = std::move(args)](HandlerTable&) { fn(args); });
            break;
        }
    }
}

void Client::Impl::onConnected() {
    connectTimer_->cancel();
    state_ = State::Connected;
    ++session_;
    // A successful join makes the next outage start again from the first delay and a full count of
    // attempts.
    backoff_.reset();
    connected_ = true;
    deliver([](HandlerTable& t) {
        std::unique_lock lock(t.mu);
        auto fn = t.connect;
        lock.unlock();
        if (fn) fn();
    });
    // The connect callback, or an error callback raised by sendEvent(), may run inline and call
    // close(), which clears pending_. State is therefore checked on each pass, and the event is
    // moved out and popped before it is sent.
    while (!pending_.empty() && state_ == State::Connected) {
        Outgoing out = std::move(pending_.front());
        pending_.pop_front();
        sendEvent(std::move(out));
    }
}

// Chooses the report by how far the connection got: a live session reports a disconnect, an
// unfinished attempt reports an error, preferring the detail text. In the other states nothing is
// reported or retried.
void Client::Impl::onEngineClosed(const std::string& reason, const std::string& detail) {
    engine_.reset();
    decoder_.reset();
    connectTimer_->cancel();
    if (state_ == State::Connected) {
        connected_ = false;
        // The server's next session knows nothing of these requests: their answers never come.
        acks_.clear();
        deliver([reason](HandlerTable& t) {
            std::unique_lock lock(t.mu);
            auto fn = t.disconnect;
            lock.unlock();
            if (fn) fn(reason);
        });
    } else if (state_ == State::Opening || state_ == State::Joining) {
        deliverError(detail.empty() ? reason : detail);
    } else {
        return;
    }
    scheduleReconnect();
}

// Called when the connect deadline passes: discards the unfinished engine before reporting, then
// queues the next attempt.
void Client::Impl::attemptFailed(const std::string& message) {
    dropEngine();
    deliverError(message);
    scheduleReconnect();
}

void Client::Impl::scheduleReconnect() {
    // The callback delivered just before this may have closed the client inline; a retry must not
    // revive it.
    if (state_ == State::Closed) return;
    state_ = State::Idle;
    if (!options_.reconnection) return;
    // A negative limit retries forever. With a limit of 3, the client gives up once attempts()
    // reads 3 and stays Idle until connect() is called.
    if (options_.reconnectionAttempts >= 0 &&
        backoff_.attempts() >= options_.reconnectionAttempts) {
        deliverError("reconnection failed after " + std::to_string(backoff_.attempts()) +
                     " attempts");
        return;
    }
    state_ = State::Waiting;
    reconnectTimer_->expires_after(backoff_.next());
    std::weak_ptr<Impl> weak = shared_from_this();
    reconnectTimer_->async_wait([weak](const boost::system::error_code& ec) {
        auto self = weak.lock();
        if (ec || !self || self->state_ != State::Waiting) return;
        self->openEngine();
    });
}

// Leaves state_ alone: each caller sets it or passes on to a method that does.
void Client::Impl::dropEngine() {
    if (engine_) engine_->close();
    engine_.reset();
    decoder_.reset();
}

// Call only while Connected, since engine_ is used without a null check. The event name goes first
// in the array, so "chat" with [1,2] is sent as ["chat",1,2].
void Client::Impl::sendEvent(Outgoing&& out) {
    socketio::Packet packet;
    packet.type = socketio::PacketType::Event;
    packet.nsp = nsp_;
    Json data = Json::array({std::move(out.event)});
    for (auto& a : out.args) data.push_back(std::move(a));
    packet.data = std::move(data);
    std::optional<std::uint64_t> id;
    if (out.ack) {
        id = nextAckId_++;
        packet.id = id;
    }
    auto encoded = socketio::encode(std::move(packet));
    std::vector<engineio::Packet> frames;
    frames.reserve(1 + encoded.attachments.size());
    frames.push_back(engineio::Packet::text(std::move(encoded.text)));
    for (auto& a : encoded.attachments) frames.push_back(engineio::Packet::bytes(std::move(a)));
    const std::size_t limit = engine_->handshake().maxPayload;
    // Each frame is measured separately, and all of them before any is sent, so one oversized
    // attachment drops the whole event rather than leaving the server waiting for the rest. A
    // frame exactly at the limit passes.
    for (const auto& f : frames) {
        std::size_t size = engine_->wireSize(f);
        if (size > limit) {
            deliverError("emit dropped: " + std::to_string(size) +
                         " bytes exceed the server's limit of " + std::to_string(limit));
            return;
        }
    }
    // Recorded only after the size check, so a dropped event leaves no entry behind; its ack
    // callback is not called.
    if (id) acks_[*id] = std::move(out.ack);
    engine_->send(std::move(frames));
}

void Client::Impl::sendPacket(socketio::Packet&& packet) {
    auto encoded = socketio::encode(std::move(packet));
    std::vector<engineio::Packet> frames;
    frames.push_back(engineio::Packet::text(std::move(encoded.text)));
    for (auto& a : encoded.attachments) frames.push_back(engineio::Packet::bytes(std::move(a)));
    // Without an engine the packet is silently discarded.
    if (engine_) engine_->send(std::move(frames));
}

void Client::Impl::sendAck(std::uint64_t session, std::uint64_t id, Json args) {
    // Ids belong to one session: an ack created in session 3 and called after a reconnect made it
    // session 4 is dropped, as the new session did not ask for it.
    if (state_ != State::Connected || session != session_) return;
    if (!args.is_array()) args = Json::array({std::move(args)});
    socketio::Packet packet;
    packet.type = socketio::PacketType::Ack;
    packet.nsp = nsp_;
    packet.id = id;
    packet.data = std::move(args);
    sendPacket(std::move(packet));
}

// The closure owns the table, so it can run after the client is gone, and it tests alive when it
// runs, not when it is queued. Without options_.post the callback runs here on the network thread,
// where a slow one holds up all traffic.
void Client::Impl::deliver(std::function<void(HandlerTable&)> call) {
    auto run = [table = table_, call = std::move(call)] {
        if (table->alive) call(*table);
    };
    if (options_.post) {
        options_.post(std::move(run));
    } else {
        run();
    }
}

void Client::Impl::deliverError(const std::string& message) {
    deliver([message](HandlerTable& t) {
        std::unique_lock lock(t.mu);
        auto fn = t.error;
        lock.unlock();
        if (fn) fn(message);
    });
}

}  // namespace sio
