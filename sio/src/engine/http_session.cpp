#include "engine/http_session.hpp"

#include "engine/engine_core.hpp"

namespace sio::engineio {

namespace {

// Message framing this server reads: a Transfer-Encoding, if any, is exactly "chunked" (one
// field, no other coding) and then comes without a Content-Length. Anything else could be
// framed differently by a proxy in front and is refused.
bool framingAccepted(const Request& req) {
    const auto [first, last] = req.equal_range(http::field::transfer_encoding);
    if (first == last) return true;
    if (std::next(first) != last || req.count(http::field::content_length) > 0) return false;
    std::string_view value = first->value();
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
        value.remove_prefix(1);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
    return beast::iequals(value, "chunked");
}

}  // namespace

HttpSession::HttpSession(EngineCore& core, TcpSocket&& socket)
    : core_(core),
      stream_(std::move(socket)),
      executor_(stream_.get_executor()),
      account_(core.budget()) {
    error_code ec;
    const auto endpoint = stream_.socket().remote_endpoint(ec);
    if (!ec) {
        const auto address = endpoint.address();
        // An IPv4 client of a dual-stack listener is reported as plain IPv4.
        if (address.is_v6() && address.to_v6().is_v4_mapped()) {
            remoteAddress_ =
                asio::ip::make_address_v4(asio::ip::v4_mapped, address.to_v6()).to_string();
        } else {
            remoteAddress_ = address.to_string();
        }
    }
}

HttpSession::~HttpSession() {
    core_.untrack(this);
}

void HttpSession::start() {
    core_.track(this, weak_from_this());
    asio::dispatch(executor_, [self = shared_from_this()] { self->readRequest(); });
}

void HttpSession::readRequest() {
    if (core_.stopping()) {
        forceClose();
        return;
    }
    parser_.emplace();
    parser_->header_limit(static_cast<std::uint32_t>(core_.options().maxHeaderBytes));
    parser_->body_limit(core_.options().maxPayload);
    stream_.expires_after(core_.options().requestTimeout);
    http::async_read_header(
        stream_, buffer_, *parser_,
        [self = shared_from_this()](error_code ec, std::size_t) { self->onHeader(ec); });
}

void HttpSession::onHeader(error_code ec) {
    if (ec) return onRead(ec);
    if (!framingAccepted(parser_->get())) {
        core_.refuse(Refusal::BadFraming, remoteAddress_);
        fail(http::status::bad_request, "Bad Request");
        return;
    }
    readBody();
}

void HttpSession::readBody() {
    if (parser_->is_done()) return onRead({});
    // Piece by piece, so that the body read so far is counted as it grows.
    http::async_read_some(
        stream_, buffer_, *parser_, [self = shared_from_this()](error_code ec, std::size_t) {
            self->account_.set(self->parser_->get().body().capacity() + self->buffer_.capacity());
            if (ec) return self->onRead(ec);
            self->readBody();
        });
}

void HttpSession::fail(http::status status, const char* body) {
    keepAlive_ = false;
    auto res = textResponse(status, body, 11, false);
    awaiting_ = true;
    write(std::move(res));
}

void HttpSession::onRead(error_code ec) {
    if (ec == beast::error::timeout && parser_->got_some())
        core_.refuse(Refusal::RequestTimeout, remoteAddress_);
    if (ec == http::error::end_of_stream || ec == beast::error::timeout ||
        ec == asio::error::operation_aborted || ec == asio::error::connection_reset ||
        ec == asio::error::eof) {
        forceClose();
        return;
    }
    if (ec == http::error::body_limit) {
        core_.refuse(Refusal::BodyTooLarge, remoteAddress_);
        core_.rejectOversizedBody(std::string(parser_->get().target()));
        fail(http::status::payload_too_large, "Payload Too Large");
        return;
    }
    if (ec == http::error::header_limit) {
        core_.refuse(Refusal::HeadersTooLarge, remoteAddress_);
        fail(http::status::request_header_fields_too_large, "Request Header Fields Too Large");
        return;
    }
    if (ec) {
        core_.refuse(Refusal::MalformedRequest, remoteAddress_);
        fail(http::status::bad_request, "Bad Request");
        return;
    }
    stream_.expires_never();
    Request req = parser_->release();
    parser_.reset();
    account_.set(buffer_.capacity());
    keepAlive_ = req.keep_alive();
    awaiting_ = true;
    ++generation_;
    route(std::move(req));
}

void HttpSession::route(Request&& req) {
    const std::string_view target = req.target();
    const std::string_view path = target.substr(0, target.find('?'));
    const std::string& ioPath = core_.options().path;
    std::string_view bare = ioPath;
    if (bare.size() > 1 && bare.back() == '/') bare.remove_suffix(1);
    if (path == ioPath || path == bare) {
        core_.handleRequest(shared_from_this(), std::move(req));
        return;
    }
    HttpHandler handler = core_.httpHandler();
    if (!handler) {
        respond(textResponse(http::status::not_found, "Not Found", req.version(), keepAlive_));
        return;
    }
    const HttpRequest request = toHttpRequest(req, remoteAddress_);
    auto self = shared_from_this();
    const unsigned version = req.version();
    const bool keepAlive = keepAlive_;
    auto answered = std::make_shared<std::atomic<bool>>(false);
    handler(request, [self, version, keepAlive, answered](HttpResponse out) {
        if (answered->exchange(true)) return;
        Response res{static_cast<http::status>(out.status), version};
        bool hasType = false;
        for (auto& [name, value] : out.headers) {
            if (beast::iequals(name, "content-type")) hasType = true;
            res.set(name, value);
        }
        if (!hasType) res.set(http::field::content_type, "text/plain; charset=UTF-8");
        res.keep_alive(keepAlive);
        res.body() = std::move(out.body);
        res.prepare_payload();
        self->respond(std::move(res));
    });
}

void HttpSession::respond(Response&& response) {
    auto res = std::make_shared<Response>(std::move(response));
    asio::dispatch(executor_, [self = shared_from_this(), res, gen = generation_]() mutable {
        if (!self->awaiting_ || gen != self->generation_ || self->released_) return;
        self->write(std::move(*res));
    });
}

void HttpSession::write(Response&& response) {
    awaiting_ = false;
    error_code ignored;
    stream_.socket().cancel(ignored);  // ends a pending abort watch
    if (!keepAlive_) response.keep_alive(false);
    writing_ = std::make_shared<Response>(std::move(response));
    account_.set(writing_->body().capacity() + buffer_.capacity());
    stream_.expires_after(core_.options().requestTimeout);
    http::async_write(stream_, *writing_, [self = shared_from_this()](error_code ec, std::size_t) {
        const bool close = !self->keepAlive_ || !self->writing_->keep_alive();
        self->writing_.reset();
        self->account_.set(self->buffer_.capacity());
        if (ec || close) {
            self->forceClose();
            return;
        }
        self->readRequest();
    });
}

void HttpSession::watchForAbort(std::function<void()> onAbort) {
    asio::dispatch(executor_,
                   [self = shared_from_this(), onAbort = std::move(onAbort), gen = generation_] {
                       if (!self->awaiting_ || gen != self->generation_) return;
                       self->stream_.socket().async_wait(
                           tcp::socket::wait_read, [self, onAbort, gen](error_code ec) {
                               if (ec || !self->awaiting_ || gen != self->generation_) return;
                               error_code avail;
                               if (self->stream_.socket().available(avail) == 0 || avail) {
                                   self->awaiting_ = false;
                                   self->forceClose();
                                   onAbort();
                               }
                           });
                   });
}

TcpSocket HttpSession::releaseStream() {
    released_ = true;
    awaiting_ = false;
    stream_.expires_never();
    return stream_.release_socket();
}

void HttpSession::forceClose() {
    asio::dispatch(executor_, [self = shared_from_this()] {
        if (self->released_) return;
        error_code ignored;
        self->stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
        self->stream_.close();
    });
}

}  // namespace sio::engineio

namespace sio::engineio {

void HttpSession::closeIfIdle() {
    asio::dispatch(executor_, [self = shared_from_this()] {
        if (!self->awaiting_ && !self->writing_ && !self->released_) self->forceClose();
    });
}

}  // namespace sio::engineio
