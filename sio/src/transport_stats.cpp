#include "sio/transport_stats.hpp"

namespace sio {

std::string_view refusalName(Refusal reason) {
    switch (reason) {
        case Refusal::MalformedRequest:
            return "malformed_request";
        case Refusal::BadFraming:
            return "bad_framing";
        case Refusal::UnknownTransport:
            return "unknown_transport";
        case Refusal::UnknownSession:
            return "unknown_session";
        case Refusal::BadHandshakeMethod:
            return "bad_handshake_method";
        case Refusal::BadRequest:
            return "bad_request";
        case Refusal::UnsupportedProtocol:
            return "unsupported_protocol";
        case Refusal::BodyTooLarge:
            return "body_too_large";
        case Refusal::HeadersTooLarge:
            return "headers_too_large";
        case Refusal::HandshakeTooLarge:
            return "handshake_too_large";
        case Refusal::RequestTimeout:
            return "request_timeout";
        case Refusal::SessionsPerAddress:
            return "sessions_per_address";
        case Refusal::SessionsTotal:
            return "sessions_total";
        case Refusal::MemoryBudget:
            return "memory_budget";
        case Refusal::ShuttingDown:
            return "shutting_down";
        case Refusal::MessageTooLarge:
            return "message_too_large";
        case Refusal::WebSocketProtocol:
            return "websocket_protocol";
        case Refusal::ParseError:
            return "parse_error";
        case Refusal::TooManyAttachments:
            return "too_many_attachments";
        case Refusal::AttachmentTimeout:
            return "attachment_timeout";
        case Refusal::QueueOverflow:
            return "queue_overflow";
    }
    return "unknown";
}

}  // namespace sio
