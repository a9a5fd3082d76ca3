// The benchmark's server on sio::Server: every "echo" event is sent back with the same
// arguments, on the main namespace, with the default heartbeat and limits (as the Node
// reference), except the sessions per address: every client comes from 127.0.0.1.
//   sio-bench-server [--port N] [--threads N]
// Listens on 127.0.0.1 and prints "listening on <port>"; stops on SIGINT or SIGTERM.
#include <pthread.h>
#include <signal.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "sio/server.hpp"

int main(int argc, char** argv) {
    sio::ServerOptions options;
    options.bind = "127.0.0.1";
    // Every client of the benchmark comes from 127.0.0.1.
    options.maxSessionsPerAddress = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string arg = argv[i];
        if (arg == "--port") {
            options.port = static_cast<std::uint16_t>(std::atoi(argv[i + 1]));
        } else if (arg == "--threads") {
            options.threads = std::atoi(argv[i + 1]);
        } else {
            std::cerr << "usage: sio-bench-server [--port N] [--threads N]\n";
            return 2;
        }
    }
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    signal(SIGPIPE, SIG_IGN);

    sio::Server server(options);
    server.of("/").onConnection([](std::shared_ptr<sio::Socket> socket) {
        std::weak_ptr<sio::Socket> weak = socket;
        socket->on("echo", [weak](const sio::Json& args, sio::Ack) {
            if (auto s = weak.lock()) s->emit("echo", args);
        });
    });
    std::uint16_t port = server.start();
    std::cout << "listening on " << port << std::endl;
    int sig = 0;
    sigwait(&set, &sig);
    server.stop();
    return 0;
}
