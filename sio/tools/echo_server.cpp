// The protocol test server: pingInterval 300 ms, pingTimeout 200 ms, maxPayload 1,000,000,
// connectTimeout 1000 ms.
//   --mode engineio  Engine.IO at /engine.io/, every message (text or binary) echoed back.
//   --mode socketio  Socket.IO at /socket.io/ with the namespaces "/" and "/custom": each
//                    connection gets "auth" with its handshake auth, "message" is answered by
//                    "message-back" with the same arguments and "message-with-ack" is
//                    acknowledged with its arguments.
// --option NAME=VALUE sets any numeric ServerOptions field by its name (durations in ms), for
// example --option pingInterval=25000 for the library's own heartbeat.
// Prints "listening on <port>" once ready (with --port 0 the port is chosen by the system).
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "sio/engine_server.hpp"
#include "sio/server.hpp"

namespace {

void usage() {
    std::cerr << "usage: sio-echo-server [--mode engineio|socketio] [--port N] [--bind ADDR "
                 "(default ::)] [--threads N] [--option NAME=VALUE]...\n";
}

// Sets one numeric option from "NAME=VALUE"; false for an unknown name or a bad value.
bool setOption(sio::ServerOptions& options, const std::string& assignment) {
    const auto eq = assignment.find('=');
    if (eq == std::string::npos) return false;
    const std::string name = assignment.substr(0, eq);
    const std::string text = assignment.substr(eq + 1);
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0') return false;
    const auto ms = std::chrono::milliseconds(value);
    const std::size_t bytes = static_cast<std::size_t>(value);
    if (name == "pingInterval") {
        options.pingInterval = ms;
    } else if (name == "pingTimeout") {
        options.pingTimeout = ms;
    } else if (name == "connectTimeout") {
        options.connectTimeout = ms;
    } else if (name == "upgradeTimeout") {
        options.upgradeTimeout = ms;
    } else if (name == "requestTimeout") {
        options.requestTimeout = ms;
    } else if (name == "maxPayload") {
        options.maxPayload = bytes;
    } else if (name == "maxHeaderBytes") {
        options.maxHeaderBytes = bytes;
    } else if (name == "maxQueuedBytes") {
        options.maxQueuedBytes = bytes;
    } else if (name == "maxAttachments") {
        options.maxAttachments = bytes;
    } else if (name == "attachmentTimeout") {
        options.attachmentTimeout = ms;
    } else if (name == "maxSessions") {
        options.maxSessions = bytes;
    } else if (name == "maxSessionsPerAddress") {
        options.maxSessionsPerAddress = bytes;
    } else if (name == "maxHandshakeBytes") {
        options.maxHandshakeBytes = bytes;
    } else if (name == "maxBufferedBytes") {
        options.maxBufferedBytes = bytes;
    } else {
        return false;
    }
    return true;
}

// Lets the server hold as many connections as the hard limit allows.
void raiseDescriptorLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

bool ipv6Available() {
    const int fd = socket(AF_INET6, SOCK_STREAM, 0);
    if (fd < 0) return false;
    close(fd);
    return true;
}

void waitForSignal() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    int sig = 0;
    sigwait(&set, &sig);
}

void serveSocketIo(sio::Server& server) {
    for (const char* name : {"/", "/custom"}) {
        server.of(name).onConnection([](std::shared_ptr<sio::Socket> socket) {
            socket->emit("auth", sio::Json::array({socket->auth()}));
            std::weak_ptr<sio::Socket> weak = socket;
            socket->on("message", [weak](const sio::Json& args, sio::Ack) {
                if (auto s = weak.lock()) s->emit("message-back", args);
            });
            socket->on("message-with-ack", [](const sio::Json& args, sio::Ack ack) { ack(args); });
        });
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string mode = "socketio";
    sio::ServerOptions options;
    // Every address, IPv6 and IPv4 ("localhost" may resolve to either).
    options.bind = "::";
    bool bindGiven = false;
    options.port = 3000;
    options.pingInterval = std::chrono::milliseconds(300);
    options.pingTimeout = std::chrono::milliseconds(200);
    options.maxPayload = 1000000;
    options.connectTimeout = std::chrono::milliseconds(1000);

    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--mode" && hasValue) {
            mode = argv[++i];
        } else if (arg == "--port" && hasValue) {
            options.port = static_cast<std::uint16_t>(std::atoi(argv[++i]));
        } else if (arg == "--bind" && hasValue) {
            options.bind = argv[++i];
            bindGiven = true;
        } else if (arg == "--threads" && hasValue) {
            options.threads = std::atoi(argv[++i]);
        } else if (arg == "--option" && hasValue) {
            if (!setOption(options, argv[++i])) {
                std::cerr << "sio-echo-server: unknown option or bad value: " << argv[i] << "\n";
                return 2;
            }
        } else {
            usage();
            return 2;
        }
    }
    if (mode != "engineio" && mode != "socketio") {
        usage();
        return 2;
    }

    raiseDescriptorLimit();
    // Signals are taken by waitForSignal alone, never by the server's threads.
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    try {
        if (!bindGiven && !ipv6Available()) options.bind = "0.0.0.0";
        std::uint16_t port = 0;
        if (mode == "engineio") {
            options.path = "/engine.io/";
            sio::engineio::Server server(options);
            server.onConnection([](std::shared_ptr<sio::engineio::Connection> connection) {
                std::weak_ptr<sio::engineio::Connection> weak = connection;
                connection->setHandlers(
                    [weak](std::string&& data, bool binary) {
                        if (auto c = weak.lock()) c->send(std::move(data), binary);
                    },
                    [](const std::string&) {});
            });
            port = server.start();
            std::cout << "listening on " << port << std::endl;
            waitForSignal();
            server.stop();
        } else {
            sio::Server server(options);
            serveSocketIo(server);
            port = server.start();
            std::cout << "listening on " << port << std::endl;
            waitForSignal();
            server.stop();
        }
    } catch (const std::exception& e) {
        std::cerr << "sio-echo-server: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
