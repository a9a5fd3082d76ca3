#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

namespace sio {

struct ServerOptions {
    std::string bind = "127.0.0.1";
    std::uint16_t port = 0;  // 0: any free port, start() returns it
    std::string path = "/socket.io/";
    std::chrono::milliseconds pingInterval{25000};
    std::chrono::milliseconds pingTimeout{20000};
    // A connection that joins no namespace within this time is closed.
    std::chrono::milliseconds connectTimeout{45000};
    // Largest Engine.IO message (WebSocket) or long-polling request body, in bytes.
    std::size_t maxPayload = 1000000;
    int threads = 0;  // 0: one per hardware thread

    // A WebSocket probe that does not complete the upgrade within this time is dropped.
    std::chrono::milliseconds upgradeTimeout{10000};
    // A request (its header and body) must arrive completely within this time, and an idle
    // keep-alive HTTP connection is closed after it.
    std::chrono::milliseconds requestTimeout{10000};
    std::size_t maxHeaderBytes = 16 * 1024;
    // A connection whose peer does not read and lets this many bytes queue up is closed.
    std::size_t maxQueuedBytes = 16 * 1024 * 1024;
};

}  // namespace sio
