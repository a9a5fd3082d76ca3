// The sio client against the official npm socket.io server (tests/interop/server-peer.js).

#include <gtest/gtest.h>

#include <memory>

#include "client/frame_loop.hpp"
#include "client/node_peer.hpp"
#include "client/recorder.hpp"
#include "sio/client.hpp"

namespace {

using namespace std::chrono_literals;
using sio::Json;
using sio_test::FrameLoop;
using sio_test::NodePeer;
using sio_test::Recorder;

const std::vector<std::string> kPeerEvents = {"welcome", "upgraded", "echo", "answered", "pongs"};

Json blob(std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
    return Json::binary(std::move(bytes));
}

// How the client and the server may talk: the usual upgrade from long-polling, WebSocket
// alone, or long-polling alone (a server that offers no upgrade).
struct TransportCase {
    const char* name;
    bool websocketOnly;      // the client's option
    bool serverPollingOnly;  // the server offers no WebSocket
};

void PrintTo(const TransportCase& c, std::ostream* os) {
    *os << c.name;
}

sio::ClientOptions optionsFor(const NodePeer& peer, bool websocketOnly, FrameLoop& loop,
                              const std::string& pathAndQuery = "/") {
    sio::ClientOptions o;
    o.url = "http://127.0.0.1:" + std::to_string(peer.port()) + pathAndQuery;
    o.websocketOnly = websocketOnly;
    o.post = loop.poster();
    o.reconnectionDelay = 50ms;
    o.reconnectionDelayMax = 250ms;
    return o;
}

class ClientInterop : public ::testing::TestWithParam<TransportCase> {
  protected:
    void SetUp() override {
        if (!sio_test::interopAvailable())
            GTEST_SKIP() << "tests/interop/node_modules is absent (run npm ci in tests/interop)";
    }
    bool websocketOnly() const { return GetParam().websocketOnly; }
    bool upgrades() const { return !GetParam().websocketOnly && !GetParam().serverPollingOnly; }
    // The peer's arguments for this case followed by `more`.
    std::vector<std::string> peerArgs(std::vector<std::string> more = {}) const {
        std::vector<std::string> args;
        if (GetParam().serverPollingOnly) args = {"--transports", "polling"};
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }
};

INSTANTIATE_TEST_SUITE_P(Transports, ClientInterop,
                         ::testing::Values(TransportCase{"PollingThenUpgrade", false, false},
                                           TransportCase{"WebSocketOnly", true, false},
                                           TransportCase{"PollingOnly", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(ClientInterop, ExchangesEventsAcksAndBinaryOnANamespace) {
    NodePeer peer(peerArgs());
    FrameLoop loop;
    auto options = optionsFor(peer, websocketOnly(), loop, "/game?room=blue");
    options.auth = {{"token", "t1"}};
    sio::Client client(options);
    Recorder rec;
    rec.attach(client, kPeerEvents);
    client.onWithAck("question", [](const Json& args, sio::Client::Ack ack) {
        ack(Json::array({"answer", args.at(0)}));
    });
    client.connect();

    ASSERT_TRUE(loop.runUntil([&] { return rec.count("welcome") == 1; })) << rec.errors.size();
    const Json welcome = rec.argsOf("welcome")[0].at(0);
    EXPECT_EQ(welcome["nsp"], "/game");
    EXPECT_EQ(welcome["auth"], Json({{"token", "t1"}}));
    EXPECT_EQ(welcome["query"]["room"], "blue");
    EXPECT_EQ(welcome["transport"], websocketOnly() ? "websocket" : "polling");
    EXPECT_TRUE(client.connected());
    if (upgrades()) {
        ASSERT_TRUE(loop.runUntil([&] { return rec.count("upgraded") == 1; }));
        EXPECT_EQ(rec.argsOf("upgraded")[0], Json::array({"websocket"}));
    }

    // Binary values nested in the arguments, small and large, survive both directions.
    const Json sent = Json::array({"text", {{"small", blob(5)}, {"list", {1, blob(200000)}}}, 7});
    Json acked;
    client.emit("echo", sent, [&](const Json& args) { acked = args; });
    client.emit("ask", Json::array({"q1"}));
    ASSERT_TRUE(loop.runUntil(
        [&] { return rec.count("echo") == 1 && !acked.is_null() && rec.count("answered") == 1; }));
    EXPECT_EQ(rec.argsOf("echo")[0], sent);
    EXPECT_EQ(acked, sent);
    EXPECT_EQ(rec.argsOf("answered")[0], Json::array({"answer", "q1"}));
    EXPECT_TRUE(rec.errors.empty());
}

TEST_P(ClientInterop, ReconnectsAfterTheServerRestartsAndSendsWhatWasEmittedMeanwhile) {
    NodePeer peer(peerArgs());
    FrameLoop loop;
    sio::Client client(optionsFor(peer, websocketOnly(), loop));
    Recorder rec;
    rec.attach(client, kPeerEvents);
    client.emit("echo", Json::array({"before connect"}));
    client.connect();
    ASSERT_TRUE(loop.runUntil([&] { return rec.connects == 1 && rec.count("echo") == 1; }));
    EXPECT_EQ(rec.argsOf("echo")[0], Json::array({"before connect"}));
    if (upgrades()) {
        ASSERT_TRUE(loop.runUntil([&] { return rec.count("upgraded") == 1; }));
    }

    peer.kill();
    ASSERT_TRUE(loop.runUntil([&] { return rec.disconnects.size() == 1; }));
    EXPECT_FALSE(client.connected());
    std::vector<int> acked;
    for (int i = 0; i < 5; ++i)
        client.emit("echo", Json::array({i}),
                    [&acked](const Json& args) { acked.push_back(args.at(0).get<int>()); });

    peer.startAgainOnSamePort();
    ASSERT_TRUE(loop.runUntil([&] { return rec.connects == 2 && acked.size() == 5; }));
    auto echoes = rec.argsOf("echo");
    ASSERT_EQ(echoes.size(), 6u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(echoes[i + 1], Json::array({i}));
    EXPECT_EQ(acked, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(client.connected());
}

TEST_P(ClientInterop, RefusesAnEmitOverTheServersLimitAndStaysConnected) {
    NodePeer peer(peerArgs({"--max-http-buffer-size", "20000"}));
    FrameLoop loop;
    sio::Client client(optionsFor(peer, websocketOnly(), loop));
    Recorder rec;
    rec.attach(client, kPeerEvents);
    client.connect();
    ASSERT_TRUE(loop.runUntil([&] { return rec.connects == 1; }));

    client.emit("echo", Json::array({blob(30000)}));
    // Each fits alone but not together: long-polling must spread them over several requests.
    for (int i = 0; i < 3; ++i) client.emit("echo", Json::array({i, blob(9000)}));
    ASSERT_TRUE(loop.runUntil([&] { return rec.count("echo") == 3; }));
    auto echoes = rec.argsOf("echo");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(echoes[i], Json::array({i, blob(9000)}));
    ASSERT_EQ(rec.errors.size(), 1u);
    EXPECT_NE(rec.errors[0].find("limit of 20000"), std::string::npos) << rec.errors[0];
    EXPECT_TRUE(rec.disconnects.empty());
    EXPECT_TRUE(client.connected());
}

TEST_P(ClientInterop, AnswersPingsAndNoticesAServerThatFallsSilent) {
    NodePeer peer(peerArgs({"--ping-interval", "100", "--ping-timeout", "300"}));
    FrameLoop loop;
    auto options = optionsFor(peer, websocketOnly(), loop);
    options.connectTimeout = 3s;
    sio::Client client(options);
    Recorder rec;
    rec.attach(client, kPeerEvents);
    client.connect();
    // The server keeps a session only while its pings are answered.
    ASSERT_TRUE(loop.runUntil([&] { return rec.count("pongs") >= 2; }));
    EXPECT_TRUE(rec.disconnects.empty());

    peer.freeze(true);
    bool gone = loop.runUntil([&] { return !rec.disconnects.empty(); });
    peer.freeze(false);
    ASSERT_TRUE(gone);
    EXPECT_EQ(rec.disconnects[0], "ping timeout");
    ASSERT_TRUE(loop.runUntil([&] { return rec.connects == 2; }));
}

TEST_P(ClientInterop, ReportsAServerDisconnectWithoutReconnecting) {
    NodePeer peer(peerArgs());
    FrameLoop loop;
    sio::Client client(optionsFor(peer, websocketOnly(), loop));
    Recorder rec;
    rec.attach(client, kPeerEvents);
    client.connect();
    ASSERT_TRUE(loop.runUntil([&] { return rec.connects == 1; }));
    client.emit("kick");
    ASSERT_TRUE(loop.runUntil([&] { return !rec.disconnects.empty(); }));
    EXPECT_EQ(rec.disconnects[0], "io server disconnect");
    // A new connect() is the caller's decision.
    client.connect();
    ASSERT_TRUE(loop.runUntil([&] { return rec.connects == 2; }));
}

TEST(ClientInteropPolling, SurvivesTheServerClosingIdleKeptAliveConnections) {
    if (!sio_test::interopAvailable())
        GTEST_SKIP() << "tests/interop/node_modules is absent (run npm ci in tests/interop)";
    // Every pong is a request on a connection the server has closed while it idled (Node
    // closes an idle kept-alive connection about a second after its keep-alive timeout).
    NodePeer peer({"--transports", "polling", "--keep-alive-timeout", "20", "--ping-interval",
                   "1200", "--ping-timeout", "3000"});
    FrameLoop loop;
    sio::Client client(optionsFor(peer, false, loop));
    Recorder rec;
    rec.attach(client, kPeerEvents);
    client.connect();
    ASSERT_TRUE(loop.runUntil([&] { return rec.count("pongs") >= 1; }));
    EXPECT_TRUE(rec.disconnects.empty()) << rec.disconnects[0];
    EXPECT_EQ(rec.connects, 1);
}

struct RefusalCase {
    const char* name;
    const char* nsp;
    Json auth;
    const char* message;
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

class ClientRefusal : public ::testing::TestWithParam<RefusalCase> {};

INSTANTIATE_TEST_SUITE_P(
    Cases, ClientRefusal,
    ::testing::Values(
        RefusalCase{"MiddlewareRefusal", "/", {{"token", "refuse"}}, "refused by the test server"},
        RefusalCase{"UnknownNamespace", "/nowhere", Json(), "Invalid namespace"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(ClientRefusal, ReportsConnectErrorThroughOnError) {
    if (!sio_test::interopAvailable())
        GTEST_SKIP() << "tests/interop/node_modules is absent (run npm ci in tests/interop)";
    NodePeer peer({});
    FrameLoop loop;
    auto options = optionsFor(peer, true, loop);
    options.nsp = GetParam().nsp;
    options.auth = GetParam().auth;
    sio::Client client(options);
    Recorder rec;
    rec.attach(client, kPeerEvents);
    client.connect();
    ASSERT_TRUE(loop.runUntil([&] { return !rec.errors.empty(); }));
    EXPECT_EQ(rec.errors[0], GetParam().message);
    EXPECT_EQ(rec.connects, 0);
    EXPECT_FALSE(client.connected());
}

}  // namespace
