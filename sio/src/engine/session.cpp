/*
 * Carries one Engine.IO session over long-polling or WebSocket and moves it from the first to the
 * second. Requests, transport events and most calls from the layer above are dispatched to the
 * strand, where the private methods share their state without locks. Incoming packets of the
 * active transport end in onPacket; outgoing ones go straight to the WebSocket or into buffer_,
 * which a held poll carries away. The state goes from Open to Closed, by way of Closing when a
 * polling session is closed with no poll held, and finish makes the last step.
 */
#include "engine/session.hpp"

#include "engine/engine_core.hpp"
#include "engine/http_session.hpp"

namespace sio::engineio {

namespace {
// A long-polling queue that grew past this many packets gives its array back once emptied.
constexpr std::size_t kKeptQueueCapacity = 16;
}  // namespace

// The timers are built on strand_, so their handlers run there without a dispatch. Members are
// initialised in the order of their declaration, which has to keep strand_ before the timers.
Session::Session(EngineCore& core, std::string sid, Executor strand, HttpRequest handshake,
                 std::size_t handshakeBytes, Transport transport)
    : core_(core),
      sid_(std::move(sid)),
      strand_(std::move(strand)),
      handshake_(std::make_shared<const HttpRequest>(std::move(handshake))),
      transport_(transport),
      account_(core.budget()),
      handshakeBytes_(handshakeBytes),
      heartbeat_(strand_),
      upgradeTimer_(strand_),
      userTimer_(strand_),
      checkTimer_(strand_) {}

Session::~Session() = default;

// bytes replaces the earlier figure: 300 and then 200 leaves 200 counted. Nothing is dispatched
// here, so the caller has to be on the strand.
void Session::holdBytes(std::size_t bytes) {
    heldAbove_ = bytes;
    updateAccount();
}

void Session::reject(Refusal reason) {
    asio::dispatch(strand_, [self = shared_from_this(), reason] {
        // Checked first so that a session already closed reports no refusal.
        if (self->state_ == State::Closed) return;
        self->core_.refuse(reason, self->remoteAddress());
        self->finish("parse error", Farewell::Close);
    });
}

// Sets the whole sum, not a difference: a handshake of 800, 200 held above and a queue costing 500
// give 1500. It has to run after a change to one of the parts.
void Session::updateAccount() {
    account_.set(handshakeBytes_ + heldAbove_ + bufferCost());
}

void Session::clearBuffer() {
    buffer_.clear();
    bufferHeap_ = 0;
    // clear() keeps the array, and bufferCost() counts capacity, not packets. The swap frees an
    // array of 32 places, say; one of 16 is kept for reuse and stays counted.
    if (buffer_.capacity() > kKeptQueueCapacity) std::vector<Packet>().swap(buffer_);
    updateAccount();
}

// Takes effect at once, without a dispatch. While no message handler is set, onPacket drops
// messages.
void Session::setHandlers(std::function<void(std::string&&, bool)> onMessage,
                          std::function<void(const std::string&)> onClose) {
    onMessage_ = std::move(onMessage);
    onClose_ = std::move(onClose);
}

// dispatch runs the function inline if the caller is already on the strand, so such a send keeps
// its place among the other calls. Data sent after close() took effect is dropped.
void Session::send(std::string data, bool binary) {
    asio::dispatch(strand_, [self = shared_from_this(), data = std::move(data), binary]() mutable {
        if (self->state_ != State::Open) return;
        self->sendPacket(binary ? Packet::bytes(std::move(data)) : Packet::text(std::move(data)));
    });
}

// textFrame is already encoded, with the packet type as its first character. A WebSocket takes it
// unchanged; long-polling queues packets, so "4abc" is split into type 4 and the data "abc". With
// an empty frame the binaries are dropped too.
void Session::sendFrames(std::string textFrame, std::vector<std::string> binaries) {
    asio::dispatch(strand_, [self = shared_from_this(), frame = std::move(textFrame),
                             binaries = std::move(binaries)]() mutable {
        if (self->state_ != State::Open || frame.empty()) return;
        if (self->transport_ == Transport::WebSocket) {
            self->ws_->send(std::move(frame), false);
        } else {
            Packet packet;
            if (frame[0] >= '0' && frame[0] <= '6')
                packet.type = static_cast<PacketType>(frame[0] - '0');
            packet.data.assign(frame, 1);
            self->sendPacket(std::move(packet));
        }
        for (auto& b : binaries) {
            // sendPacket ends the session when the queue is full, so the state is checked again
            // before each binary.
            if (self->state_ != State::Open) return;
            self->sendPacket(Packet::bytes(std::move(b)));
        }
    });
}

// fn runs in any state, even after the close.
void Session::post(std::function<void()> fn) {
    asio::dispatch(strand_, [self = shared_from_this(), fn = std::move(fn)] { fn(); });
}

void Session::setTimer(std::chrono::milliseconds delay, std::function<void()> fn) {
    asio::dispatch(strand_, [self = shared_from_this(), delay, fn = std::move(fn)]() mutable {
        if (self->state_ == State::Closed) return;
        // There is one user timer, and a new call replaces the earlier one. Rearming cannot call
        // back a handler that is already queued without an error: that one still carries
        // generation 1, finds 2 here and does nothing.
        const unsigned generation = ++self->userGeneration_;
        self->userTimer_.expires_after(delay);
        self->userTimer_.async_wait([self, generation, fn = std::move(fn)](error_code ec) {
            if (!ec && generation == self->userGeneration_ && self->state_ != State::Closed) fn();
        });
    });
}

void Session::shutdown() {
    asio::dispatch(strand_, [self = shared_from_this()] {
        self->finish("server shutting down", Farewell::Close);
    });
}

// Nothing is dispatched, as no thread is left to run the strand. Unlike finish it neither calls
// onClose_ nor sends a farewell; it only lets go of the handlers and transports.
void Session::detach() {
    onMessage_ = nullptr;
    onClose_ = nullptr;
    ws_.reset();
    probe_.reset();
    poll_.reset();
}

void Session::close() {
    asio::dispatch(strand_, [self = shared_from_this()] {
        if (self->state_ != State::Open) return;
        if (self->transport_ == Transport::WebSocket || self->poll_) {
            self->finish("forced close", Farewell::Close);
            return;
        }
        // Long-polling without a pending poll: the next poll carries what is buffered and the
        // close packet; a client that never polls again is dropped after a heartbeat period.
        self->state_ = State::Closing;
        self->dropProbe();
        self->awaitingPong_ = false;
        // The heartbeat timer now serves the drop, and the new generation disarms a pending ping
        // or ping timeout. With an interval of 25 s and a timeout of 20 s, the client has 45 s to
        // poll.
        const unsigned generation = ++self->heartbeatGeneration_;
        self->heartbeat_.expires_after(self->core_.options().pingInterval +
                                       self->core_.options().pingTimeout);
        self->heartbeat_.async_wait([self, generation](error_code ec) {
            if (!ec && generation == self->heartbeatGeneration_)
                self->finish("forced close", Farewell::None);
        });
    });
}

void Session::openPolling(const std::shared_ptr<HttpSession>& http, unsigned version,
                          bool keepAlive) {
    schedulePing();
    http->respond(
        textResponse(http::status::ok, "0" + core_.openPacketData(sid_, true), version, keepAlive));
}

void Session::openWebSocket(const std::shared_ptr<WsTransport>& ws) {
    ws_ = ws;
    schedulePing();
    ws->send("0" + core_.openPacketData(sid_, false), false);
    core_.announce(shared_from_this());
    // Reading starts last, after the open packet and the announcement, since a message that
    // arrives before a handler is set would be lost.
    ws->startReading(weak_from_this());
}

// A poll that passes the checks is kept in poll_ and stays unanswered until there is something to
// send, the upgrade needs it ended or the session finishes.
void Session::onPoll(std::shared_ptr<HttpSession> http, unsigned version, bool keepAlive) {
    asio::dispatch(
        strand_, [self = shared_from_this(), http = std::move(http), version, keepAlive]() mutable {
            if (self->state_ == State::Closed) {
                if (self->noopGrace_) {
                    // Cleared before the removal, so that the grace timer set in finish finds
                    // nothing left to do.
                    self->noopGrace_ = false;
                    self->core_.removeSession(self->sid_);
                    http->respond(textResponse(http::status::ok,
                                               encodeFrame(Packet::of(PacketType::Noop)), version,
                                               keepAlive));
                    return;
                }
                http->respond(self->core_.refuseWith(ErrorCode::UnknownSid, version, keepAlive,
                                                     self->remoteAddress()));
                return;
            }
            // Only for Open: in Closing no pings are sent, and the timer set by close() bounds the
            // wait.
            if (self->state_ == State::Open && self->pingOverdue()) {
                self->finish("ping timeout", Farewell::Close);
                http->respond(self->core_.refuseWith(ErrorCode::UnknownSid, version, keepAlive,
                                                     self->remoteAddress()));
                return;
            }
            if (self->transport_ == Transport::WebSocket) {
                http->respond(self->core_.refuseWith(ErrorCode::BadRequest, version, keepAlive,
                                                     self->remoteAddress()));
                return;
            }
            if (self->poll_) {
                // Two polls at once end the session. The new one is refused here; finish then
                // answers the older one, still in poll_, with the buffered packets and a close
                // packet.
                http->respond(self->core_.refuseWith(ErrorCode::BadRequest, version, keepAlive,
                                                     self->remoteAddress()));
                self->finish("transport error", Farewell::Close);
                return;
            }
            // Stored before the Closing check, because finish delivers the buffer and the close
            // packet through these three fields.
            self->poll_ = http;
            self->pollVersion_ = version;
            self->pollKeepAlive_ = keepAlive;
            if (self->state_ == State::Closing) {
                self->finish("forced close", Farewell::Close);
                return;
            }
            // The callback holds the session weakly, since the session itself holds http in poll_
            // and a strong pointer could close a cycle. raw is only compared, so a late abort of
            // an answered poll leaves a newer one in place.
            std::weak_ptr<Session> weak = self;
            HttpSession* raw = http.get();
            http->watchForAbort([weak, raw] {
                if (auto s = weak.lock()) {
                    asio::dispatch(s->strand_, [s, raw] {
                        if (s->poll_.get() == raw) s->poll_.reset();
                    });
                }
            });
            // Packets queued between two polls leave at once. With an empty queue, a poll arriving
            // during an upgrade gets the short time limit instead of being held.
            if (!self->buffer_.empty()) {
                self->flushPoll();
            } else if (self->upgrading_) {
                self->armUpgradeCheck();
            }
        });
}

void Session::onPost(std::shared_ptr<HttpSession> http, std::string body, unsigned version,
                     bool keepAlive) {
    asio::dispatch(strand_, [self = shared_from_this(), http = std::move(http),
                             body = std::move(body), version, keepAlive]() mutable {
        if (self->state_ == State::Closed) {
            http->respond(self->core_.refuseWith(ErrorCode::UnknownSid, version, keepAlive,
                                                 self->remoteAddress()));
            return;
        }
        if (self->state_ == State::Open && self->pingOverdue()) {
            self->finish("ping timeout", Farewell::Close);
            http->respond(self->core_.refuseWith(ErrorCode::UnknownSid, version, keepAlive,
                                                 self->remoteAddress()));
            return;
        }
        if (self->transport_ == Transport::WebSocket) {
            http->respond(self->core_.refuseWith(ErrorCode::BadRequest, version, keepAlive,
                                                 self->remoteAddress()));
            return;
        }
        auto packets = decodePayload(body);
        if (!packets) {
            http->respond(errorResponse(ErrorCode::BadRequest, version, false));
            self->core_.refuse(Refusal::ParseError, self->remoteAddress());
            self->finish("parse error", Farewell::Close);
            return;
        }
        for (auto& packet : *packets) {
            // A packet can end the session, as a close packet does, and the rest of the payload is
            // then skipped. The request is still answered "ok".
            if (self->state_ != State::Open) break;
            self->onPacket(std::move(packet));
        }
        http->respond(textResponse(http::status::ok, "ok", version, keepAlive));
    });
}

void Session::onProbe(std::shared_ptr<WsTransport> ws) {
    asio::dispatch(strand_, [self = shared_from_this(), ws = std::move(ws)] {
        // Only an open polling session takes a probe, and one at a time; a further socket is
        // closed without touching the upgrade in progress.
        if (self->state_ != State::Open || self->transport_ == Transport::WebSocket ||
            self->probe_) {
            ws->forceClose();
            return;
        }
        self->probe_ = ws;
        const unsigned generation = ++self->upgradeGeneration_;
        self->upgradeTimer_.expires_after(self->core_.options().upgradeTimeout);
        // Bounds the whole upgrade, from here to the upgrade packet. When it runs out only the
        // probe is dropped, and the session goes on polling.
        self->upgradeTimer_.async_wait([self, generation](error_code ec) {
            if (!ec && generation == self->upgradeGeneration_) self->dropProbe();
        });
        ws->startReading(self->weak_from_this());
    });
}

void Session::abortOversized() {
    asio::dispatch(
        strand_, [self = shared_from_this()] { self->finish("transport error", Farewell::Close); });
}

// ws tells which role the sender has by now: active transport or probe. Packets from a socket that
// is neither, such as a dropped probe, are ignored.
void Session::onWsPacket(WsTransport* ws, Packet&& packet) {
    asio::dispatch(strand_, [self = shared_from_this(), ws, packet = std::move(packet)]() mutable {
        if (self->state_ == State::Closed) return;
        if (ws == self->ws_.get()) {
            self->onPacket(std::move(packet));
        } else if (ws == self->probe_.get()) {
            self->onProbePacket(std::move(packet));
        }
    });
}

// Losing the active socket ends the session; losing the probe only ends the upgrade attempt, and
// polling continues. The new generation disarms the upgrade timer.
void Session::onWsClosed(WsTransport* ws, const std::string& reason) {
    asio::dispatch(strand_, [self = shared_from_this(), ws, reason] {
        if (ws == self->ws_.get()) {
            self->finish(reason, Farewell::None);
        } else if (ws == self->probe_.get()) {
            self->probe_.reset();
            self->upgrading_ = false;
            ++self->upgradeGeneration_;
        }
    });
}

void Session::sendPacket(Packet&& packet) {
    if (state_ == State::Closed) return;
    if (transport_ == Transport::WebSocket) {
        const bool binary = packet.binary;
        // Binary data goes out bare, in a binary message; other packets are encoded with their
        // type first.
        ws_->send(binary ? std::move(packet.data) : encodeFrame(packet), binary);
        return;
    }
    // Checked before the queue grows: a grown array would briefly live beside the old one.
    const std::size_t heap = heapBytes(packet.data);
    // Counts the array's capacity after the push as well as the packets' data, so many tiny
    // packets reach the limit too. The packet that would exceed it is not queued, and the session
    // ends.
    if (capacityAfterPush(buffer_) * sizeof(Packet) + bufferHeap_ + heap >
        core_.options().maxQueuedBytes) {
        core_.refuse(Refusal::QueueOverflow, remoteAddress());
        finish("transport error", Farewell::Close);
        return;
    }
    bufferHeap_ += heap;
    buffer_.push_back(std::move(packet));
    updateAccount();
    scheduleFlush();
}

void Session::onPacket(Packet&& packet) {
    switch (packet.type) {
        case PacketType::Ping:
            sendPacket(Packet::of(PacketType::Pong, std::move(packet.data)));
            break;
        case PacketType::Pong:
            // A pong nobody asked for must not move the deadline, or a client could put off its
            // pings.
            if (awaitingPong_) schedulePing();
            break;
        case PacketType::Message:
            if (onMessage_) onMessage_(std::move(packet.data), packet.binary);
            break;
        case PacketType::Close:
            // The client closed by itself, so a held poll is ended with a noop, not with a close
            // packet.
            finish("transport close", Farewell::Noop);
            break;
        case PacketType::Open:
        case PacketType::Upgrade:
        case PacketType::Noop:
            break;
    }
}

// The client tests the new socket with "2probe" and gets "3probe", while data still travels by
// polling. Its upgrade packet then makes the switch; anything else drops the probe.
void Session::onProbePacket(Packet&& packet) {
    if (packet.type == PacketType::Ping && packet.data == "probe") {
        probe_->send(encodeFrame(Packet::of(PacketType::Pong, "probe")), false);
        upgrading_ = true;
        // The pending poll is ended shortly so the client can pause polling and finish the
        // upgrade; an upgrade packet right behind the probe wins over it.
        if (poll_) armUpgradeCheck();
    } else if (packet.type == PacketType::Upgrade) {
        completeUpgrade();
    } else {
        dropProbe();
    }
}

void Session::completeUpgrade() {
    // Disarms both upgrade timers, including handlers already queued: one would drop the probe,
    // the other would answer a poll.
    ++upgradeGeneration_;
    upgradeTimer_.cancel();
    ++checkGeneration_;
    checkTimer_.cancel();
    // A client pauses polling before it upgrades; a poll still held belongs to no transport.
    if (poll_) {
        auto http = std::move(poll_);
        poll_.reset();
        // Part of every upgrade, not a refusal: not counted.
        http->respond(errorResponse(ErrorCode::BadRequest, pollVersion_, pollKeepAlive_));
    }
    // transport_ and ws_ have to change before the loop below: sendPacket then writes to the
    // WebSocket and does not push into buffer_ while it is being walked. The queued packets so go
    // out in order, ahead of later ones.
    transport_ = Transport::WebSocket;
    ws_ = std::move(probe_);
    probe_.reset();
    upgrading_ = false;
    for (auto& packet : buffer_) sendPacket(std::move(packet));
    clearBuffer();
}

// Also called with no probe open, by close() and finish; it then only disarms the timer and clears
// the flag.
void Session::dropProbe() {
    ++upgradeGeneration_;
    upgradeTimer_.cancel();
    if (probe_) probe_->forceClose();
    probe_.reset();
    upgrading_ = false;
}

void Session::scheduleFlush() {
    // Without a poll the packets wait in buffer_ for onPoll to flush them.
    if (!poll_ || flushScheduled_) return;
    flushScheduled_ = true;
    // Posted so that packets sent together leave in one response.
    asio::post(strand_, [self = shared_from_this()] {
        self->flushScheduled_ = false;
        if (self->state_ != State::Closed) self->flushPoll();
    });
}

// The poll may have been answered or aborted since the flush was posted; the packets then stay
// queued for the next one.
void Session::flushPoll() {
    if (!poll_ || buffer_.empty()) return;
    std::string payload;
    for (const auto& packet : buffer_) appendToPayload(payload, packet);
    clearBuffer();
    answerPoll(std::move(payload));
}

void Session::answerPoll(std::string payload) {
    // Taken out of poll_ before the answer, so each poll is answered once and the next request
    // finds the place free.
    auto http = std::move(poll_);
    poll_.reset();
    http->respond(textResponse(http::status::ok, std::move(payload), pollVersion_, pollKeepAlive_));
}

// Waits 50 ms so that packets or the upgrade itself can end the poll first. If it is still held
// after that, a noop ends it. Arming again restarts the wait.
void Session::armUpgradeCheck() {
    const unsigned generation = ++checkGeneration_;
    checkTimer_.expires_after(std::chrono::milliseconds(50));
    checkTimer_.async_wait([self = shared_from_this(), generation](error_code ec) {
        if (ec || generation != self->checkGeneration_ || self->state_ != State::Open) return;
        if (self->poll_ && self->upgrading_)
            self->answerPoll(encodeFrame(Packet::of(PacketType::Noop)));
    });
}

bool Session::pingOverdue() const {
    // The timer may not have run yet when a request arrives just after the deadline.
    return std::chrono::steady_clock::now() >= pingDeadline_;
}

// Starts a heartbeat round: wait for the interval, send a ping, then wait for the pong, which
// leads back here. With 25 s and 20 s the deadline is 45 s from now. If the ping leaves 3 s late,
// the timeout timer would run until 48 s, but a request at 46 s already finds the session overdue.
void Session::schedulePing() {
    awaitingPong_ = false;
    // Counted from here, not from when the ping actually leaves: a late timer must not give
    // the client more time.
    pingDeadline_ = std::chrono::steady_clock::now() + core_.options().pingInterval +
                    core_.options().pingTimeout;
    const unsigned generation = ++heartbeatGeneration_;
    heartbeat_.expires_after(core_.options().pingInterval);
    heartbeat_.async_wait([self = shared_from_this(), generation](error_code ec) {
        if (ec || generation != self->heartbeatGeneration_ || self->state_ != State::Open) return;
        self->sendPacket(Packet::of(PacketType::Ping));
        self->startPingTimeout();
    });
}

// Uses the same timer as the ping. A pong in time calls schedulePing, whose new generation disarms
// this timeout.
void Session::startPingTimeout() {
    awaitingPong_ = true;
    const unsigned generation = ++heartbeatGeneration_;
    heartbeat_.expires_after(core_.options().pingTimeout);
    heartbeat_.async_wait([self = shared_from_this(), generation](error_code ec) {
        if (ec || generation != self->heartbeatGeneration_) return;
        self->finish("ping timeout", Farewell::Close);
    });
}

// The single way into Closed, whatever the cause. farewell decides what a held poll receives; a
// WebSocket is closed the same way for all values.
void Session::finish(const std::string& reason, Farewell farewell) {
    if (state_ == State::Closed) return;
    // Set first, so that a nested call returns at once and the release and onClose happen once.
    state_ = State::Closed;
    core_.release(remoteAddress());
    ++heartbeatGeneration_;
    heartbeat_.cancel();
    ++userGeneration_;
    userTimer_.cancel();
    const unsigned check = ++checkGeneration_;
    checkTimer_.cancel();
    dropProbe();
    // The session stays registered for up to 100 ms, so that a poll crossing the client's close on
    // the way still finds it and gets its noop from onPoll. In the other cases it is removed at
    // once.
    if (farewell == Farewell::Noop && !poll_ && transport_ == Transport::Polling) {
        noopGrace_ = true;
        checkTimer_.expires_after(std::chrono::milliseconds(100));
        // The error code is not looked at; the generation and noopGrace_ tell whether the removal
        // is still due.
        checkTimer_.async_wait([self = shared_from_this(), check](error_code) {
            if (check != self->checkGeneration_ || !self->noopGrace_) return;
            self->noopGrace_ = false;
            self->core_.removeSession(self->sid_);
        });
    } else {
        core_.removeSession(sid_);
    }
    if (poll_) {
        std::string payload;
        if (farewell == Farewell::Close) {
            // The poll's last answer takes what is still queued, in order, with the close packet
            // behind it. Without a poll the queue is discarded below.
            for (const auto& packet : buffer_) appendToPayload(payload, packet);
            appendToPayload(payload, Packet::of(PacketType::Close));
        } else {
            appendToPayload(payload, Packet::of(PacketType::Noop));
        }
        answerPoll(std::move(payload));
    }
    // Follows the farewell, which reads buffer_. The account falls back to the handshake's share,
    // as handshake_ lives as long as the session.
    heldAbove_ = 0;
    clearBuffer();
    if (ws_) {
        ws_->close();
        ws_.reset();
    }
    // Both handlers are cleared before the call, which releases what they capture and lets onClose
    // see a session that is fully closed.
    auto onClose = std::move(onClose_);
    onClose_ = nullptr;
    onMessage_ = nullptr;
    if (onClose) onClose(reason);
}

}  // namespace sio::engineio
