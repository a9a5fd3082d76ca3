#include "engine/ws_transport.hpp"

#include <algorithm>
#include <cstdint>

#include "engine/engine_core.hpp"

namespace sio::engineio {

namespace {
// Read buffers that grew for a large message are given back once it has been handled.
constexpr std::size_t kKeptBufferBytes = 4 * 1024;
constexpr std::size_t kFirstChunkBytes = 256;
// Frames already written are dropped from the front of the queue once they are this many and
// at least half of it, so that a queue that never empties does not keep growing.
constexpr std::size_t kCompactAfter = 64;
// A queue that grew past this many frames gives its array back once emptied.
constexpr std::size_t kKeptQueueCapacity = 16;

std::string addressOf(const TcpSocket& socket) {
    error_code ec;
    const auto endpoint = socket.remote_endpoint(ec);
    if (ec) return {};
    const auto address = endpoint.address();
    if (address.is_v6() && address.to_v6().is_v4_mapped())
        return asio::ip::make_address_v4(asio::ip::v4_mapped, address.to_v6()).to_string();
    return address.to_string();
}

}  // namespace

WsTransport::WsTransport(EngineCore& core, TcpSocket&& socket)
    : core_(core),
      ws_(std::move(socket)),
      executor_(ws_.get_executor()),
      account_(core.budget()),
      remoteAddress_(addressOf(ws_.next_layer())) {
    websocket::stream_base::timeout timeouts{};
    timeouts.handshake_timeout = core_.options().requestTimeout;
    timeouts.idle_timeout = websocket::stream_base::none();  // the heartbeat covers idleness
    timeouts.keep_alive_pings = false;
    ws_.set_option(timeouts);
    ws_.read_message_max(core_.options().maxPayload);
    ws_.auto_fragment(false);
}

WsTransport::~WsTransport() {
    core_.untrack(this);
}

void WsTransport::accept(Request&& req, std::function<void(error_code)> done) {
    core_.track(this, weak_from_this());
    ws_.next_layer().setObserver(this, weak_from_this());
    auto request = std::make_shared<Request>(std::move(req));
    ws_.async_accept(*request, [self = shared_from_this(), request, done](error_code ec) {
        if (ec) self->finished_ = true;
        done(ec);
    });
}

void WsTransport::startReading(std::weak_ptr<WsSink> sink) {
    asio::dispatch(executor_, [self = shared_from_this(), sink = std::move(sink)]() mutable {
        if (self->finished_) return;
        self->sink_ = std::move(sink);
        self->doRead();
    });
}

void WsTransport::doRead() {
    // The first chunk of a message is read into a small buffer: an idle connection keeps only
    // that much. Larger messages continue in bigger chunks.
    const std::size_t limit = buffer_.size() == 0 ? kFirstChunkBytes : 0;
    ws_.async_read_some(buffer_, limit, [self = shared_from_this()](error_code ec, std::size_t) {
        if (ec) {
            if (ec == websocket::error::message_too_big) {
                self->core_.refuse(Refusal::MessageTooLarge, self->remoteAddress());
            } else if (ec == websocket::condition::protocol_violation) {
                self->core_.refuse(Refusal::WebSocketProtocol, self->remoteAddress());
            }
            self->finish(ec == websocket::error::closed ? "transport close" : "transport error");
            return;
        }
        self->updateAccount();
        if (!self->ws_.is_message_done()) {
            self->doRead();
            return;
        }
        self->onMessage();
    });
}

void WsTransport::onMessage() {
    const bool binary = !ws_.got_text();
    auto data = buffer_.cdata();
    auto packet =
        decodeFrame(std::string_view(static_cast<const char*>(data.data()), data.size()), binary);
    buffer_.consume(buffer_.size());
    if (buffer_.capacity() > kKeptBufferBytes) buffer_.shrink_to_fit();
    updateAccount();
    auto sink = sink_.lock();
    if (!sink) {
        forceClose();
        return;
    }
    if (!packet) {
        core_.refuse(Refusal::ParseError, remoteAddress());
        finish("parse error");
        return;
    }
    inMessage_ = true;
    sink->onWsPacket(this, std::move(packet.value()));
    inMessage_ = false;
    // Frames sent meanwhile leave once Beast has no further message buffered: when the read
    // goes back to the socket (beforeSocketRead).
    if (!finished_) doRead();
}

void WsTransport::beforeSocketRead() {
    if (!writing_ && !finished_ && head_ < queue_.size()) doWrite();
}

void WsTransport::afterControlWrites() {
    if (!writing_ && !finished_) doWrite();
}

void WsTransport::send(std::string frame, bool binary) {
    if (executor_.running_in_this_thread()) {
        queueFrame(std::move(frame), binary);
        return;
    }
    asio::post(executor_, [self = shared_from_this(), frame = std::move(frame), binary]() mutable {
        self->queueFrame(std::move(frame), binary);
    });
}

void WsTransport::queueFrame(std::string&& frame, bool binary) {
    if (finished_ || closing_) return;
    // Checked before the queue grows: a grown array would briefly live beside the old one.
    const std::size_t heap = heapBytes(frame);
    if (capacityAfterPush(queue_) * sizeof(Frame) + heap + queueCost() -
            queue_.capacity() * sizeof(Frame) >
        core_.options().maxQueuedBytes) {
        core_.refuse(Refusal::QueueOverflow, remoteAddress());
        finish("transport error");
        return;
    }
    queueHeap_ += heap;
    queue_.push_back({std::move(frame), binary});
    updateAccount();
    if (!writing_ && !inMessage_) doWrite();
}

namespace {

// The header of an unmasked, unfragmented server frame.
template <class Header>
void frameHeader(Header& header, std::size_t size, bool binary) {
    unsigned char* b = header.bytes;
    b[0] = static_cast<unsigned char>(0x80 | (binary ? 0x2 : 0x1));
    if (size < 126) {
        b[1] = static_cast<unsigned char>(size);
        header.size = 2;
    } else if (size <= 0xffff) {
        b[1] = 126;
        b[2] = static_cast<unsigned char>(size >> 8);
        b[3] = static_cast<unsigned char>(size);
        header.size = 4;
    } else {
        b[1] = 127;
        for (int i = 0; i < 8; ++i)
            b[2 + i] = static_cast<unsigned char>(static_cast<std::uint64_t>(size) >> (56 - 8 * i));
        header.size = 10;
    }
}

}  // namespace

void WsTransport::doWrite() {
    if (head_ == queue_.size()) {
        queue_.clear();
        head_ = 0;
        if (queue_.capacity() > kKeptQueueCapacity) std::vector<Frame>().swap(queue_);
        updateAccount();
        if (closing_ && !finished_ && !ws_.next_layer().controlWriting()) {
            finished_ = true;
            ws_.async_close(websocket::close_code::normal,
                            [self = shared_from_this()](error_code) { self->forceClose(); });
        }
        return;
    }
    // Beast writes a pong or a close frame: the rest waits for it (afterControlWrites). Once
    // Beast closes, no data frame may follow its close frame.
    if (ws_.next_layer().controlWriting() || !ws_.is_open()) return;
    writing_ = true;
    if (head_ >= kCompactAfter && head_ * 2 >= queue_.size()) {
        queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(head_));
        head_ = 0;
    }
    // Moved out of the queue: pushing more frames may move the queue's storage (and the text
    // of a short string with it).
    const std::size_t count = std::min(queue_.size() - head_, kMaxBatch);
    // Reserved first: the buffers point into the frames (a short string's text is inside it).
    batch_.reserve(count);
    headers_.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        Frame& frame = batch_.emplace_back(std::move(queue_[head_++]));
        const std::size_t heap = heapBytes(frame.data);
        queueHeap_ -= heap;
        batchHeap_ += heap;
        frameHeader(headers_[i], frame.data.size(), frame.binary);
        buffers_.emplace_back(headers_[i].bytes, headers_[i].size);
        if (!frame.data.empty()) buffers_.emplace_back(asio::buffer(frame.data));
    }
    updateAccount();
    ws_.next_layer().writeRaw(buffers_, [self = shared_from_this()](error_code ec, std::size_t) {
        self->batch_.clear();
        self->headers_.clear();
        self->buffers_.clear();
        self->batchHeap_ = 0;
        if (self->batch_.capacity() > kKeptQueueCapacity) {
            std::vector<Frame>().swap(self->batch_);
            std::vector<Header>().swap(self->headers_);
            std::vector<asio::const_buffer>().swap(self->buffers_);
        }
        self->writing_ = false;
        if (ec) {
            self->finish("transport error");
            return;
        }
        self->doWrite();
    });
}

void WsTransport::close() {
    asio::dispatch(executor_, [self = shared_from_this()] {
        if (self->finished_ || self->closing_) return;
        self->closing_ = true;
        auto sink = std::move(self->sink_);
        self->sink_.reset();
        if (!self->writing_) self->doWrite();
    });
}

void WsTransport::finish(const std::string& reason) {
    if (finished_) return;
    finished_ = true;
    queue_ = {};
    head_ = 0;
    queueHeap_ = 0;
    // The frames being written stay until their write ends.
    updateAccount();
    if (auto sink = sink_.lock()) {
        sink_.reset();
        sink->onWsClosed(this, reason);
    }
    error_code ignored;
    ws_.next_layer().shutdown(tcp::socket::shutdown_both, ignored);
    ws_.next_layer().close(ignored);
}

void WsTransport::forceClose() {
    asio::dispatch(executor_, [self = shared_from_this()] {
        self->finished_ = true;
        self->sink_.reset();
        error_code ignored;
        self->ws_.next_layer().shutdown(tcp::socket::shutdown_both, ignored);
        self->ws_.next_layer().close(ignored);
    });
}

}  // namespace sio::engineio
