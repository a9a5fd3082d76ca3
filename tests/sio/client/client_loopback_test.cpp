// The sio client against the sio server, in one process on loopback: the pair the game and
// kwelmora-server use.

#include <gtest/gtest.h>

#include <memory>
#include <mutex>

#include "client/frame_loop.hpp"
#include "client/recorder.hpp"
#include "sio/client.hpp"
#include "sio/server.hpp"

namespace {

using namespace std::chrono_literals;
using sio::Json;

// Every connection: "hello" with its auth; "echo" sent back and acknowledged with the same
// arguments; "ask" answered by "question" with an ack request, whose answer comes back as
// "answered"; "kick" disconnects it.
struct Running {
    // Owns the server; assigning another Running destroys the old one.
    std::unique_ptr<sio::Server> server;
    uint16_t port = 0;
};

// With port 0 the system picks a port and start() returns the real one. A test that restarts the
// server passes the earlier port, so the client finds it at the same address.
Running startServer(uint16_t port = 0) {
    sio::ServerOptions options;
    options.port = port;
    Running r{std::make_unique<sio::Server>(options)};
    r.server->of("/").onConnection([](std::shared_ptr<sio::Socket> socket) {
        socket->emit("hello", Json::array({socket->auth()}));
        // The socket stores these handlers, so a shared_ptr captured in them would make it own
        // itself and never be freed. Each handler locks the weak pointer and does nothing if the
        // socket has gone.
        std::weak_ptr<sio::Socket> weak = socket;
        socket->on("echo", [weak](const Json& args, sio::Ack ack) {
            if (auto s = weak.lock()) s->emit("echo", args);
            ack(args);
        });
        socket->on("ask", [weak](const Json& args, sio::Ack) {
            auto s = weak.lock();
            if (!s) return;
            // The answer arrives in a later callback, by which time the socket may have closed, so
            // it is locked afresh there.
            s->emitWithAck("question", args, [weak](const Json& answer) {
                if (auto s2 = weak.lock()) s2->emit("answered", answer);
            });
        });
        socket->on("kick", [weak](const Json&, sio::Ack) {
            if (auto s = weak.lock()) s->disconnect();
        });
    });
    // Started after the handler is registered, so that no connection can arrive before there is
    // something to greet it.
    r.port = r.server->start();
    return r;
}

// The parameter is the websocketOnly option: false starts with polling and upgrades, true opens a
// WebSocket from the start.
class ClientLoopback : public ::testing::TestWithParam<bool> {};

INSTANTIATE_TEST_SUITE_P(Transports, ClientLoopback, ::testing::Values(false, true),
                         [](const auto& info) {
                             return info.param ? "WebSocketOnly" : "PollingThenUpgrade";
                         });

sio::ClientOptions optionsFor(uint16_t port, bool websocketOnly, sio_test::FrameLoop& loop) {
    sio::ClientOptions o;
    o.url = "http://127.0.0.1:" + std::to_string(port);
    o.websocketOnly = websocketOnly;
    o.post = loop.poster();
    // Short delays keep the reconnect test quick: the client tries again many times within the 30
    // s that runUntil() allows.
    o.reconnectionDelay = 50ms;
    o.reconnectionDelayMax = 250ms;
    return o;
}

// "question" is left out because it needs an answer, and so is registered with onWithAck() in the
// test that uses it.
const std::vector<std::string> kEvents = {"hello", "echo", "answered"};

TEST_P(ClientLoopback, ExchangesEventsAcksAndBinaryWithTheSioServer) {
    auto running = startServer();
    sio_test::FrameLoop loop;
    auto options = optionsFor(running.port, GetParam(), loop);
    options.auth = {{"player", "p-1"}};
    sio::Client client(options);
    sio_test::Recorder rec;
    rec.attach(client, kEvents);
    client.onWithAck("question", [](const Json& args, sio::Client::Ack ack) {
        ack(Json::array({"re", args.at(0)}));
    });
    client.connect();
    ASSERT_TRUE(loop.runUntil([&] { return rec.count("hello") == 1; }));
    // The server sends the auth object as the one argument of "hello", hence the array around it.
    EXPECT_EQ(rec.argsOf("hello")[0], Json::array({{{"player", "p-1"}}}));

    // The bytes include a zero and 255, which would be damaged if they were handled as a C string
    // or as UTF-8 text. The object around them checks binary that is nested, not just a top-level
    // argument.
    const Json sent = Json::array({"req", {{"n", 1}, {"pic", Json::binary({0, 1, 2, 255})}}});
    // Stays null until the acknowledgement arrives, which is how the wait below can tell.
    Json acked;
    client.emit("echo", sent, [&](const Json& args) { acked = args; });
    // Makes a full circle: the server asks "question" with "q", the client acknowledges with
    // ["re","q"], and the server sends that back as "answered".
    client.emit("ask", Json::array({"q"}));
    ASSERT_TRUE(loop.runUntil(
        [&] { return rec.count("echo") == 1 && !acked.is_null() && rec.count("answered") == 1; }));
    EXPECT_EQ(rec.argsOf("echo")[0], sent);
    EXPECT_EQ(acked, sent);
    EXPECT_EQ(rec.argsOf("answered")[0], Json::array({"re", "q"}));

    client.emit("kick");
    ASSERT_TRUE(loop.runUntil([&] { return !rec.disconnects.empty(); }));
    EXPECT_EQ(rec.disconnects[0], "io server disconnect");
    EXPECT_TRUE(rec.errors.empty());
}

TEST_P(ClientLoopback, ReconnectsWhenTheSioServerComesBack) {
    auto running = startServer();
    // Copied because `running` is replaced later, and the new server must listen where the client
    // is still trying.
    const uint16_t port = running.port;
    sio_test::FrameLoop loop;
    sio::Client client(optionsFor(port, GetParam(), loop));
    sio_test::Recorder rec;
    rec.attach(client, kEvents);
    client.connect();
    ASSERT_TRUE(loop.runUntil([&] { return rec.connects == 1; }));

    running.server->stop();
    ASSERT_TRUE(loop.runUntil([&] { return rec.disconnects.size() == 1; }));
    // Sent while there is no connection, so the client has to keep them. Exactly three echoes in
    // the same order show that none was lost, repeated or overtaken.
    for (int i = 0; i < 3; ++i) client.emit("echo", Json::array({i}));
    // The new server binds the port before the assignment destroys the old object, so stop() must
    // already have released it.
    running = startServer(port);
    ASSERT_TRUE(loop.runUntil([&] { return rec.connects == 2 && rec.count("echo") == 3; }));
    auto echoes = rec.argsOf("echo");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(echoes[i], Json::array({i}));
}

}  // namespace
