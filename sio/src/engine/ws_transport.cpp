#include "engine/ws_transport.hpp"

#include "engine/engine_core.hpp"

namespace sio::engineio {

namespace {
// Read buffers that grew for a large message are given back once it has been handled.
constexpr std::size_t kKeptBufferBytes = 16 * 1024;
}  // namespace

WsTransport::WsTransport(EngineCore& core, beast::tcp_stream&& stream)
    : core_(core), ws_(std::move(stream)), executor_(ws_.get_executor()) {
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
    ws_.async_read(buffer_, [self = shared_from_this()](error_code ec, std::size_t) {
        if (ec) {
            self->finish(ec == websocket::error::closed ? "transport close" : "transport error");
            return;
        }
        const bool binary = !self->ws_.got_text();
        auto data = self->buffer_.cdata();
        std::string_view view(static_cast<const char*>(data.data()), data.size());
        auto packet = decodeFrame(view, binary);
        self->buffer_.consume(self->buffer_.size());
        if (self->buffer_.capacity() > kKeptBufferBytes) self->buffer_.shrink_to_fit();
        auto sink = self->sink_.lock();
        if (!sink) {
            self->forceClose();
            return;
        }
        if (!packet) {
            self->finish("parse error");
            return;
        }
        sink->onWsPacket(self.get(), std::move(packet.value()));
        if (!self->finished_) self->doRead();
    });
}

void WsTransport::send(std::string frame, bool binary) {
    asio::dispatch(executor_,
                   [self = shared_from_this(), frame = std::move(frame), binary]() mutable {
                       if (self->finished_ || self->closing_) return;
                       self->queuedBytes_ += frame.size();
                       if (self->queuedBytes_ > self->core_.options().maxQueuedBytes) {
                           self->finish("transport error");
                           return;
                       }
                       self->queue_.push_back({std::move(frame), binary});
                       if (!self->writing_) self->doWrite();
                   });
}

void WsTransport::doWrite() {
    if (queue_.empty()) {
        writing_ = false;
        if (closing_ && !finished_) {
            finished_ = true;
            ws_.async_close(websocket::close_code::normal,
                            [self = shared_from_this()](error_code) { self->forceClose(); });
        }
        return;
    }
    writing_ = true;
    Frame& front = queue_.front();
    ws_.text(!front.binary);
    ws_.async_write(asio::buffer(front.data),
                    [self = shared_from_this()](error_code ec, std::size_t) {
                        self->queuedBytes_ -= self->queue_.front().data.size();
                        self->queue_.pop_front();
                        if (ec) {
                            self->writing_ = false;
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
    if (auto sink = sink_.lock()) {
        sink_.reset();
        sink->onWsClosed(this, reason);
    }
    error_code ignored;
    beast::get_lowest_layer(ws_).socket().shutdown(tcp::socket::shutdown_both, ignored);
    beast::get_lowest_layer(ws_).close();
}

void WsTransport::forceClose() {
    asio::dispatch(executor_, [self = shared_from_this()] {
        self->finished_ = true;
        self->sink_.reset();
        error_code ignored;
        beast::get_lowest_layer(self->ws_).socket().shutdown(tcp::socket::shutdown_both, ignored);
        beast::get_lowest_layer(self->ws_).close();
    });
}

}  // namespace sio::engineio
