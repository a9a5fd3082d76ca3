#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace sio {

struct ServerOptions {
    std::string bind = "127.0.0.1";
    std::uint16_t port = 0;  // 0: any free port, start() returns it
    std::string path = "/socket.io/";
    std::chrono::milliseconds pingInterval{25000};
    std::chrono::milliseconds pingTimeout{20000};
    // A connection that joins no namespace within this time is closed.
    std::chrono::milliseconds connectTimeout{45000};
    // Largest Engine.IO message (WebSocket) or long-polling request body, in bytes; also the
    // largest Socket.IO packet: its text and all its attachments together.
    std::size_t maxPayload = 1000000;
    int threads = 0;  // 0: one per CPU of the process's affinity

    // A WebSocket probe that does not complete the upgrade within this time is dropped.
    std::chrono::milliseconds upgradeTimeout{10000};
    // A request (its header and body) must arrive completely within this time, and an idle
    // keep-alive HTTP connection is closed after it.
    std::chrono::milliseconds requestTimeout{10000};
    std::size_t maxHeaderBytes = 16 * 1024;
    // A connection whose peer does not read and lets this much queue up is closed. Counted
    // as the memory the queue takes: every packet's own record and its heap bytes.
    std::size_t maxQueuedBytes = 16 * 1024 * 1024;

    // Attachments one BINARY_EVENT or BINARY_ACK may announce.
    std::size_t maxAttachments = 64;
    // A packet still waiting for its attachments after this long closes its connection.
    std::chrono::milliseconds attachmentTimeout{20000};

    // Engine.IO sessions open at a time, in all and from one remote address (0: no limit).
    // A handshake beyond them is refused with HTTP 503, over WebSocket before the upgrade.
    std::size_t maxSessions = 100000;
    std::size_t maxSessionsPerAddress = 256;
    // What a session keeps of the request that opened it: its target, its remote address and
    // these headers (lower case); every other header is dropped after the handshake. A
    // handshake whose kept part is larger than maxHandshakeBytes is refused with 431. A
    // namespace CONNECT, whose auth its socket keeps, may not be larger either: over it the
    // connection is closed.
    std::vector<std::string> handshakeHeaders = {"host",
                                                 "origin",
                                                 "user-agent",
                                                 "accept-language",
                                                 "x-forwarded-for",
                                                 "x-forwarded-proto",
                                                 "x-real-ip"};
    std::size_t maxHandshakeBytes = 8 * 1024;

    // Buffered client data of every connection together: queues to peers, packets waiting for
    // attachments, requests and WebSocket messages being read, kept handshakes. While it is
    // above this, new sessions are refused like those over maxSessions; open ones go on.
    std::size_t maxBufferedBytes = 256 * 1024 * 1024;
};

}  // namespace sio
