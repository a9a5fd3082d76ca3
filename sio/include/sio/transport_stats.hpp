#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace sio {

// Why the transport refused a request or closed a connection. Each has a fixed name (the
// metric label) and one answer on the wire; sio/README.md lists them.
enum class Refusal : std::uint8_t {
    MalformedRequest,     // HTTP 400: not HTTP/1.x the parser takes
    BadFraming,           // HTTP 400: Transfer-Encoding other than exactly "chunked"
    UnknownTransport,     // HTTP 400, Engine.IO code 0
    UnknownSession,       // HTTP 400, code 1
    BadHandshakeMethod,   // HTTP 400, code 2
    BadRequest,           // HTTP 400, code 3
    UnsupportedProtocol,  // HTTP 400, code 5
    BodyTooLarge,         // HTTP 413 (maxPayload)
    HeadersTooLarge,      // HTTP 431 (maxHeaderBytes)
    HandshakeTooLarge,    // HTTP 431: the kept part of a handshake over maxHandshakeBytes;
                          // a CONNECT packet over it closes the connection
    RequestTimeout,       // connection closed: a started request not complete in requestTimeout
    SessionsPerAddress,   // HTTP 503, a WebSocket before its upgrade (maxSessionsPerAddress)
    SessionsTotal,        // HTTP 503 (maxSessions)
    MemoryBudget,         // HTTP 503 (maxBufferedBytes)
    ShuttingDown,         // HTTP 503: a handshake while the server stops
    MessageTooLarge,      // WebSocket close 1009 (maxPayload)
    WebSocketProtocol,    // WebSocket close 1002 / 1007: a broken frame or invalid UTF-8
    ParseError,           // connection closed: a malformed Engine.IO or Socket.IO packet
    TooManyAttachments,   // connection closed: maxAttachments, or attachments over maxPayload
    AttachmentTimeout,    // connection closed: a packet's attachments not all in attachmentTimeout
    QueueOverflow,        // connection closed: maxQueuedBytes waiting for a peer that does not read
};

inline constexpr std::size_t kRefusalCount = static_cast<std::size_t>(Refusal::QueueOverflow) + 1;

// The metric label of a reason: "malformed_request", "bad_framing", ...
std::string_view refusalName(Refusal reason);

// A snapshot of the transport's counters and gauges (all since start).
struct TransportStats {
    std::array<std::uint64_t, kRefusalCount> refusals{};  // indexed by Refusal
    std::uint64_t sessions = 0;                           // Engine.IO sessions open now
    std::uint64_t bufferedBytes = 0;  // buffered client data now (the maxBufferedBytes budget)

    std::uint64_t refused(Refusal reason) const {
        return refusals[static_cast<std::size_t>(reason)];
    }
};

}  // namespace sio
