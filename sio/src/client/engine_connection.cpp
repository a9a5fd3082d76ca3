/*
 * Drives the client side of one Engine.IO session, which moves from Idle through Opening and Open
 * to Closed. open() starts a long-polling handshake or a WebSocket, and onHandshake() turns the
 * first packet into the session's limits, its heartbeat and, when the server offers it, a
 * WebSocket probe. Outgoing packets gather in queue_ and flush() writes them on the current
 * transport; incoming ones reach onPacket() from a poll body or a frame. During an upgrade paused_
 * holds back new requests until both HTTP channels are idle, and then the probe socket becomes
 * ws_. Both fail() and close() end the session.
 */
#include "engine_connection.hpp"

#include <algorithm>
#include <boost/beast/http/verb.hpp>
#include <boost/beast/websocket/error.hpp>

#include "sio/json.hpp"

namespace sio::client_detail {

namespace http = boost::beast::http;
using engineio::Packet;
using engineio::PacketType;

namespace {

// Extra time a long-polling request may stay open beyond the heartbeat's own limit.
constexpr std::chrono::milliseconds kPollSlack{5000};

std::chrono::milliseconds millisField(const Json& obj, const char* name,
                                      std::chrono::milliseconds fallback) {
    auto it = obj.find(name);
    if (it == obj.end() || !it->is_number() || it->get<double>() <= 0) return fallback;
    return std::chrono::milliseconds(static_cast<long long>(it->get<double>()));
}

}  // namespace

EngineConnection::EngineConnection(boost::asio::any_io_executor ex, EngineOptions options,
                                   Handlers handlers)
    : ex_(ex), options_(std::move(options)), handlers_(std::move(handlers)), heartbeat_(ex) {}

// The t parameter grows with each polling request, so no two of them share a URL that a cache
// could answer. The first one asks for "EIO=4&transport=polling&t=1".
std::string EngineConnection::target(const std::string& transport, bool withSid) {
    std::string params = "EIO=4&transport=" + transport;
    if (transport == "polling") params += "&t=" + std::to_string(++requestCount_);
    if (withSid) params += "&sid=" + handshake_.sid;
    return engineTarget(options_.path, params, options_.query);
}

void EngineConnection::open() {
    // Only an Idle connection can be opened; a second call, or one after close(), does nothing.
    if (state_ != State::Idle) return;
    state_ = State::Opening;
    auto self = shared_from_this();
    if (options_.websocketOnly) {
        transport_ = Transport::WebSocket;
        ws_ = makeWsChannel(ex_, options_.endpoint);
        WsChannel* raw = ws_.get();
        // The socket's callbacks hold a weak reference, because this object owns the socket and a
        // strong one kept there would form a cycle. The raw pointer tells onWsMessage() and
        // onWsClosed() which socket is calling.
        std::weak_ptr<EngineConnection> weak = self;
        ws_->open(target("websocket", false),
                  {[weak, raw](std::string&& data, bool binary) {
                       if (auto s = weak.lock()) s->onWsMessage(raw, std::move(data), binary);
                   },
                   [weak, raw](const ErrorCode& ec) {
                       if (auto s = weak.lock()) s->onWsClosed(raw, ec);
                   }},
                  [weak](const ErrorCode& ec) {
                      auto s = weak.lock();
                      if (s && ec) s->fail("transport error", describeError(ec));
                  });
        return;
    }
    transport_ = Transport::Polling;
    get_ = makeHttpChannel(ex_, options_.endpoint);
    post_ = makeHttpChannel(ex_, options_.endpoint);
    // This callback holds a strong reference, so the connection outlives the request it is waiting
    // for.
    get_->request(http::verb::get, target("polling", false), {}, options_.endpoint.connectTimeout,
                  [this, self](const ErrorCode& ec, unsigned status, std::string body) {
                      if (state_ == State::Closed) return;
                      if (ec) return fail("transport error", describeError(ec));
                      if (status != 200)
                          return fail("transport error",
                                      "handshake refused with HTTP " + std::to_string(status));
                      onPollingPayload(std::move(body));
                  });
}

void EngineConnection::onHandshake(const Packet& packet) {
    Json info;
    // The order of these tests matters: the sid is read only once the data is known to be an
    // object that has that key.
    if (packet.type != PacketType::Open || !parseJson(packet.data, info) || !info.is_object() ||
        !info.contains("sid") || !info["sid"].is_string() || info["sid"].get<std::string>().empty())
        return fail("parse error", "invalid Engine.IO handshake");
    handshake_.sid = info["sid"].get<std::string>();
    handshake_.pingInterval = millisField(info, "pingInterval", handshake_.pingInterval);
    handshake_.pingTimeout = millisField(info, "pingTimeout", handshake_.pingTimeout);
    auto mp = info.find("maxPayload");
    // Anything but a positive unsigned integer leaves the default limit of 1000000 in place.
    if (mp != info.end() && mp->is_number_unsigned() && mp->get<std::uint64_t>() > 0)
        handshake_.maxPayload = mp->get<std::size_t>();
    if (auto up = info.find("upgrades"); up != info.end() && up->is_array())
        for (const auto& u : *up)
            if (u.is_string()) handshake_.upgrades.push_back(u.get<std::string>());
    // The state must be Open before the handler runs, so that packets sent from inside it pass the
    // check in flush().
    state_ = State::Open;
    resetHeartbeat();
    if (handlers_.open) handlers_.open();
    // The open handler may have closed the session, and then no probe may start.
    if (state_ != State::Open) return;
    if (transport_ == Transport::Polling &&
        std::find(handshake_.upgrades.begin(), handshake_.upgrades.end(), "websocket") !=
            handshake_.upgrades.end())
        startProbe();
}

void EngineConnection::onPacket(Packet&& packet) {
    switch (packet.type) {
        case PacketType::Ping:
            // A ping is what restarts the silence limit. The pong returns the ping's data through
            // the common queue, so it goes out behind packets already waiting.
            resetHeartbeat();
            queue_.push_back(Packet::of(PacketType::Pong, std::move(packet.data)));
            flush();
            break;
        case PacketType::Message:
            if (handlers_.message) handlers_.message(std::move(packet));
            break;
        case PacketType::Close:
            fail("transport close", "the server closed the session");
            break;
        default:  // noop, pong, a repeated open or upgrade: nothing to do
            break;
    }
}

// Setting a new expiry cancels a wait still pending, whose handler then gets an error and returns.
// With the default 25000 and 20000 ms the session fails after 45 seconds without a ping.
void EngineConnection::resetHeartbeat() {
    // The server pings every pingInterval; silence beyond pingInterval + pingTimeout means
    // it is gone.
    heartbeat_.expires_after(handshake_.pingInterval + handshake_.pingTimeout);
    // A weak reference, so that a pending timer does not keep an unused connection alive.
    std::weak_ptr<EngineConnection> weak = shared_from_this();
    heartbeat_.async_wait([weak](const ErrorCode& ec) {
        if (ec) return;
        if (auto s = weak.lock()) s->fail("ping timeout", "no ping from the server in time");
    });
}

// Packets sent while Idle or Opening stay in the queue, because flush() writes only when the state
// is Open.
void EngineConnection::send(std::vector<Packet> packets) {
    if (state_ == State::Closed) return;
    for (auto& p : packets) queue_.push_back(std::move(p));
    flush();
}

// Measures by really encoding the packet, so each call costs a full encoding. The result holds for
// the transport of the moment and may differ after an upgrade.
std::size_t EngineConnection::wireSize(const Packet& packet) const {
    if (transport_ == Transport::WebSocket && !probe_) return engineio::encodeFrame(packet).size();
    std::string record;
    engineio::appendToPayload(record, packet);
    return record.size();
}

void EngineConnection::flush() {
    if (state_ != State::Open || queue_.empty()) return;
    if (transport_ == Transport::WebSocket) {
        while (!queue_.empty()) {
            Packet p = std::move(queue_.front());
            queue_.pop_front();
            ws_->send(engineio::encodeFrame(p), p.binary);
        }
        return;
    }
    // One POST at a time keeps the packets in order. Its completion calls flush() again for
    // whatever was queued meanwhile.
    if (paused_ || post_->busy()) return;
    // One request carries as many packets as fit in the server's limit (at least one).
    std::string payload;
    // With a limit of 100 and packets that add 60, 30 and 20 bytes, the first two leave as 90
    // bytes and the third waits, since 110 is too much. A single packet above the limit still goes
    // out alone, because an empty payload skips the check.
    while (!queue_.empty()) {
        std::string next = payload;
        engineio::appendToPayload(next, queue_.front());
        if (!payload.empty() && next.size() > handshake_.maxPayload) break;
        payload = std::move(next);
        queue_.pop_front();
    }
    auto self = shared_from_this();
    post_->request(http::verb::post, target("polling", true), std::move(payload),
                   handshake_.pingInterval + handshake_.pingTimeout,
                   [this, self](const ErrorCode& ec, unsigned status, std::string) {
                       if (state_ == State::Closed) return;
                       if (ec) return fail("transport error", describeError(ec));
                       if (status != 200)
                           return fail("transport error",
                                       "the server answered HTTP " + std::to_string(status));
                       // The probe was answered while this POST was in flight, so its end may be
                       // what the switch was waiting for. What is still queued then goes over the
                       // WebSocket.
                       if (paused_) return maybeFinishUpgrade();
                       flush();
                   });
}

// Keeps one GET open at the server. By default it may last 25000 + 20000 + 5000 = 50000 ms, longer
// than the heartbeat, so a silent server shows up as a ping timeout and not as a failed request.
void EngineConnection::poll() {
    if (state_ != State::Open || transport_ != Transport::Polling || paused_ || get_->busy())
        return;
    auto self = shared_from_this();
    get_->request(http::verb::get, target("polling", true), {},
                  handshake_.pingInterval + handshake_.pingTimeout + kPollSlack,
                  [this, self](const ErrorCode& ec, unsigned status, std::string body) {
                      if (state_ == State::Closed) return;
                      if (ec) return fail("transport error", describeError(ec));
                      if (status != 200)
                          return fail("transport error",
                                      "the server answered HTTP " + std::to_string(status));
                      onPollingPayload(std::move(body));
                  });
}

void EngineConnection::onPollingPayload(std::string body) {
    auto packets = engineio::decodePayload(body);
    if (!packets) return fail("parse error", packets.error());
    auto& list = packets.value();
    std::size_t i = 0;
    // The first packet of the first body has to be the handshake; those behind it in the same body
    // are handled as ordinary packets.
    if (state_ == State::Opening) {
        onHandshake(list.front());
        i = 1;
    }
    // A handler may end the session in the middle of a body, so the state is tested before each
    // packet and the rest is dropped.
    for (; i < list.size() && state_ == State::Open; ++i) onPacket(std::move(list[i]));
    if (state_ != State::Open) return;
    // The body's packets were delivered first, so nothing received over polling is lost when the
    // switch happens here.
    if (paused_) return maybeFinishUpgrade();
    poll();
    flush();
}

// Connects a second transport with the session's sid while polling goes on. The session moves over
// only after the server has answered the "probe" ping.
void EngineConnection::startProbe() {
    probe_ = makeWsChannel(ex_, options_.endpoint);
    WsChannel* raw = probe_.get();
    std::weak_ptr<EngineConnection> weak = shared_from_this();
    probe_->open(target("websocket", true),
                 {[weak, raw](std::string&& data, bool binary) {
                      if (auto s = weak.lock()) s->onWsMessage(raw, std::move(data), binary);
                  },
                  [weak, raw](const ErrorCode& ec) {
                      if (auto s = weak.lock()) s->onWsClosed(raw, ec);
                  }},
                 [weak, raw](const ErrorCode& ec) {
                     auto s = weak.lock();
                     // The probe may have been dropped in the meantime; comparing pointers keeps a
                     // late result from acting on it.
                     if (!s || s->probe_.get() != raw) return;
                     if (ec) return s->abandonProbe();
                     s->probe_->send(engineio::encodeFrame(Packet::of(PacketType::Ping, "probe")),
                                     false);
                 });
}

void EngineConnection::onWsMessage(WsChannel* from, std::string&& data, bool binary) {
    if (state_ == State::Closed) return;
    auto packet = engineio::decodeFrame(data, binary);
    // The sender is looked up on each frame because the same socket moves from probe_ to ws_ in
    // the upgrade. Its callbacks stay as they are and from then on deliver ordinary packets.
    if (from == probe_.get() && from) {
        // A wrong answer ends only the probe, and the session carries on over polling.
        if (!packet || packet->type != PacketType::Pong || packet->data != "probe")
            return abandonProbe();
        // Stop polling; the upgrade completes once no request is in flight.
        probeAnswered_ = true;
        paused_ = true;
        return maybeFinishUpgrade();
    }
    if (from != ws_.get()) return;
    if (!packet) return fail("parse error", packet.error());
    if (state_ == State::Opening) return onHandshake(packet.value());
    onPacket(std::move(packet.value()));
}

// Losing the probe cancels the upgrade, while losing ws_ ends the session. A socket that is
// neither has already been dropped, and its closing is ignored.
void EngineConnection::onWsClosed(WsChannel* from, const ErrorCode& ec) {
    if (state_ == State::Closed) return;
    if (from == probe_.get() && from) return abandonProbe();
    if (from != ws_.get()) return;
    fail(ec == boost::beast::websocket::error::closed ? "transport close" : "transport error",
         describeError(ec));
}

void EngineConnection::abandonProbe() {
    if (!probe_) return;
    probe_->close();
    // From here on, callbacks of that socket match neither probe_ nor ws_.
    probe_.reset();
    probeAnswered_ = false;
    // Polling had already stopped for the switch, so it has to be started again, along with the
    // packets queued since.
    if (paused_) {
        paused_ = false;
        poll();
        flush();
    }
}

// Called wherever the last obstacle may disappear: on the probe's pong, and at the end of a GET or
// a POST. Calls that come too early change nothing.
void EngineConnection::maybeFinishUpgrade() {
    if (!paused_ || !probeAnswered_ || get_->busy() || post_->busy()) return;
    ws_ = std::move(probe_);
    probe_.reset();
    transport_ = Transport::WebSocket;
    paused_ = false;
    // The upgrade packet has to precede all other packets on the new transport, so it is sent
    // before flush() empties what was queued during the pause.
    ws_->send(engineio::encodeFrame(Packet::of(PacketType::Upgrade)), false);
    get_->close();
    post_->close();
    flush();
}

void EngineConnection::fail(const std::string& reason, const std::string& detail) {
    if (state_ == State::Closed) return;
    // Set before the channels are closed, so that a callback caused by closing them finds the
    // session Closed. It also makes the first failure the only one reported.
    state_ = State::Closed;
    heartbeat_.cancel();
    if (get_) get_->close();
    if (post_) post_->close();
    if (ws_) ws_->close();
    if (probe_) probe_->close();
    queue_.clear();
    // The handler is moved out and the rest cleared before the call, so nothing can be called a
    // second time, even if the handler calls back into this object.
    auto closed = std::move(handlers_.closed);
    handlers_ = {};
    if (closed) closed(reason, detail);
}

void EngineConnection::close() {
    if (state_ == State::Closed) return;
    // Remembered before the state changes, because queued packets and the close packet are sent
    // only for an established session.
    bool wasOpen = state_ == State::Open;
    state_ = State::Closed;
    handlers_ = {};
    heartbeat_.cancel();
    if (probe_) probe_->close();
    if (wasOpen && transport_ == Transport::WebSocket) {
        // Written directly, since flush() no longer sends anything once the state is Closed.
        for (auto& p : queue_) ws_->send(engineio::encodeFrame(p), p.binary);
        ws_->send(engineio::encodeFrame(Packet::of(PacketType::Close)), false);
    }
    if (ws_) ws_->close();
    if (get_) get_->close();
    if (wasOpen && transport_ == Transport::Polling) {
        // A last request carries what is queued and the close packet; the answer is not
        // awaited beyond a short bound.
        queue_.push_back(Packet::of(PacketType::Close));
        // post_ may still be busy with an earlier request, so the farewell gets a channel of its
        // own.
        auto last = makeHttpChannel(ex_, options_.endpoint);
        post_->close();
        // The callback holds the channel, which therefore lives until the answer or the 2000 ms
        // limit, even if this connection is destroyed first.
        last->request(http::verb::post, target("polling", true),
                      engineio::encodePayload({queue_.begin(), queue_.end()}),
                      std::chrono::milliseconds(2000),
                      [last](const ErrorCode&, unsigned, std::string) { last->close(); });
    } else if (post_) {
        post_->close();
    }
    queue_.clear();
}

}  // namespace sio::client_detail
