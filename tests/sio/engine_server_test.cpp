// The Engine.IO server on loopback, through raw HTTP and WebSocket peers.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "loopback_peer.hpp"
#include "sio/engine_server.hpp"
#include "sio/json.hpp"

namespace {

using peer::http::verb;

struct EngineFixture : ::testing::Test {
    std::unique_ptr<sio::engineio::Server> server;
    std::uint16_t port = 0;

    // An echo server: every message goes back as it came.
    void startServer(sio::ServerOptions options = {}) {
        options.path = "/engine.io/";
        options.threads = 2;
        server = std::make_unique<sio::engineio::Server>(options);
        server->onConnection([](std::shared_ptr<sio::engineio::Connection> c) {
            std::weak_ptr<sio::engineio::Connection> weak = c;
            c->setHandlers(
                [weak](std::string&& data, bool binary) {
                    if (auto s = weak.lock()) s->send(std::move(data), binary);
                },
                [](const std::string&) {});
        });
        port = server->start();
    }
    void SetUp() override { startServer(); }
    void TearDown() override { server->stop(); }

    std::string url(const std::string& query) { return "/engine.io/?EIO=4&" + query; }
    std::string pollUrl(const std::string& sid) { return url("transport=polling&sid=" + sid); }

    std::string handshake() {
        const auto res = peer::get(port, url("transport=polling"));
        EXPECT_EQ(res.status, 200);
        EXPECT_EQ(res.body.substr(0, 1), "0");
        sio::Json open;
        EXPECT_TRUE(sio::parseJson(res.body.substr(1), open)) << res.body;
        return open.value("sid", "");
    }
};

TEST_F(EngineFixture, PollingHandshakeAnnouncesTheSessionParameters) {
    const auto res = peer::get(port, url("transport=polling"));
    ASSERT_EQ(res.status, 200);
    ASSERT_EQ(res.body[0], '0');
    const auto open = sio::Json::parse(res.body.substr(1));
    EXPECT_EQ(open.size(), 5u);
    EXPECT_TRUE(open["sid"].is_string());
    EXPECT_EQ(open["upgrades"], sio::Json::array({"websocket"}));
    EXPECT_EQ(open["pingInterval"], 25000);
    EXPECT_EQ(open["pingTimeout"], 20000);
    EXPECT_EQ(open["maxPayload"], 1000000);
    EXPECT_NE(handshake(), open["sid"].get<std::string>());
}

TEST_F(EngineFixture, RejectsBadRequestsWithTheProtocolErrors) {
    struct Case {
        verb method;
        std::string target;
        int code;
    };
    const std::vector<Case> cases = {
        {verb::get, "/engine.io/?transport=polling", 5},
        {verb::get, "/engine.io/?EIO=abc&transport=polling", 5},
        {verb::get, "/engine.io/?EIO=3&transport=polling", 5},
        {verb::get, "/engine.io/?EIO=4", 0},
        {verb::get, "/engine.io/?EIO=4&transport=abc", 0},
        {verb::post, "/engine.io/?EIO=4&transport=polling", 2},
        {verb::put, "/engine.io/?EIO=4&transport=polling", 2},
        {verb::get, "/engine.io/?EIO=4&transport=polling&sid=unknown", 1},
        {verb::post, "/engine.io/?EIO=4&transport=polling&sid=unknown", 1},
        {verb::get, "/engine.io/?EIO=4&transport=websocket", 3},  // not an upgrade
    };
    // Each refusal is counted under the reason of its code.
    const sio::Refusal byCode[] = {
        sio::Refusal::UnknownTransport,   sio::Refusal::UnknownSession,
        sio::Refusal::BadHandshakeMethod, sio::Refusal::BadRequest,
        sio::Refusal::BadRequest,         sio::Refusal::UnsupportedProtocol};
    std::map<sio::Refusal, std::uint64_t> expected;
    for (const auto& c : cases) {
        ++expected[byCode[c.code]];
        const auto res = peer::request(port, c.method, c.target, "4x");
        EXPECT_EQ(res.status, 400) << c.target;
        EXPECT_EQ(res.contentType, "application/json") << c.target;
        const auto body = sio::Json::parse(res.body, nullptr, false);
        EXPECT_EQ(body.value("code", -1), c.code) << c.target << " " << res.body;
        EXPECT_TRUE(body.contains("message"));
    }
    // A WebSocket handshake with a bad query is refused as well.
    for (const char* target : {"/engine.io/?transport=websocket", "/engine.io/?EIO=4&transport=abc",
                               "/engine.io/?EIO=4&transport=websocket&sid=unknown"}) {
        peer::WsPeer ws;
        EXPECT_FALSE(ws.connect(port, target)) << target;
    }
    expected[sio::Refusal::UnsupportedProtocol] += 1;
    expected[sio::Refusal::UnknownTransport] += 1;
    expected[sio::Refusal::UnknownSession] += 1;
    const auto stats = server->transportStats();
    std::uint64_t total = 0;
    for (const auto count : stats.refusals) total += count;
    for (const auto& [reason, count] : expected)
        EXPECT_EQ(stats.refused(reason), count) << sio::refusalName(reason);
    EXPECT_EQ(total, 13u);
}

TEST_F(EngineFixture, PollingCarriesTextAndBinaryPackets) {
    const auto sid = handshake();
    const std::vector<std::string> payloads = {"4hello",
                                               "4test1\x1e"
                                               "4test2\x1e"
                                               "4test3",
                                               "4hello\x1e"
                                               "bAQIDBA=="};
    for (const auto& payload : payloads) {
        const auto pushed = peer::post(port, pollUrl(sid), payload);
        EXPECT_EQ(pushed.status, 200);
        EXPECT_EQ(pushed.body, "ok");
        const auto polled = peer::get(port, pollUrl(sid));
        EXPECT_EQ(polled.status, 200);
        EXPECT_EQ(polled.body, payload);
    }
}

TEST_F(EngineFixture, InvalidPayloadClosesTheSession) {
    const auto sid = handshake();
    const auto pushed = peer::post(port, pollUrl(sid), "abc");
    EXPECT_EQ(pushed.status, 400);
    EXPECT_EQ(peer::get(port, pollUrl(sid)).status, 400);
}

TEST_F(EngineFixture, SecondConcurrentPollClosesTheSession) {
    const auto sid = handshake();
    peer::asio::io_context ioc;
    peer::HttpCall first(ioc, port, verb::get, pollUrl(sid));
    peer::HttpCall second(ioc, port, verb::get, pollUrl(sid) + "&t=burst");
    ASSERT_TRUE(peer::runUntil(ioc, [&] { return first.done() && second.done(); }));
    // Whichever arrived first was pending and receives the close packet.
    std::multiset<std::pair<int, std::string>> results = {
        {first.result().status, first.result().status == 200 ? first.result().body : ""},
        {second.result().status, second.result().status == 200 ? second.result().body : ""}};
    EXPECT_EQ(results, (std::multiset<std::pair<int, std::string>>{{200, "1"}, {400, ""}}));
    EXPECT_EQ(peer::get(port, pollUrl(sid)).status, 400);
}

TEST_F(EngineFixture, ClientCloseReleasesThePendingPoll) {
    const auto sid = handshake();
    peer::asio::io_context ioc;
    peer::HttpCall poll(ioc, port, verb::get, pollUrl(sid));
    peer::HttpCall close(ioc, port, verb::post, pollUrl(sid), "1");
    ASSERT_TRUE(peer::runUntil(ioc, [&] { return poll.done() && close.done(); }));
    // Whether it was pending or arrived right after the close, the poll gets a noop.
    EXPECT_EQ(poll.result().status, 200);
    EXPECT_EQ(poll.result().body, "6");
    EXPECT_EQ(peer::get(port, pollUrl(sid)).status, 400);
}

TEST_F(EngineFixture, WebSocketSessionEchoesTextAndBinary) {
    peer::WsPeer ws;
    ASSERT_TRUE(ws.connect(port, url("transport=websocket")));
    const auto open = ws.read();
    ASSERT_EQ(open.data[0], '0');
    const auto params = sio::Json::parse(open.data.substr(1));
    EXPECT_EQ(params["upgrades"], sio::Json::array());
    ws.send("4hello");
    EXPECT_EQ(ws.read().data, "4hello");
    ws.send(std::string("\x01\x02\x03\x04"), true);
    const auto echoed = ws.read();
    EXPECT_TRUE(echoed.binary);
    EXPECT_EQ(echoed.data, "\x01\x02\x03\x04");
    ws.send("2");  // a client ping is answered
    EXPECT_EQ(ws.read().data, "3");
}

TEST_F(EngineFixture, WebSocketClosesOnInvalidPacketOrClosePacket) {
    for (const char* packet : {"abc", "", "1"}) {
        peer::WsPeer ws;
        ASSERT_TRUE(ws.connect(port, url("transport=websocket")));
        ws.read();
        ws.send(packet);
        EXPECT_TRUE(ws.waitClosed()) << packet;
    }
}

TEST_F(EngineFixture, UpgradesFromPollingToWebSocket) {
    const auto sid = handshake();
    peer::WsPeer ws;
    ASSERT_TRUE(ws.connect(port, url("transport=websocket&sid=" + sid)));
    ws.send("2probe");
    EXPECT_EQ(ws.read().data, "3probe");
    // The poll made during the upgrade is released with a noop.
    const auto poll = peer::get(port, pollUrl(sid));
    EXPECT_EQ(poll.status, 200);
    EXPECT_EQ(poll.body, "6");
    ws.send("5");
    ws.send("4hello");
    EXPECT_EQ(ws.read().data, "4hello");
    // The session now belongs to the WebSocket.
    EXPECT_EQ(peer::get(port, pollUrl(sid)).status, 400);
    EXPECT_EQ(peer::post(port, pollUrl(sid), "4x").status, 400);
    peer::WsPeer second;
    if (second.connect(port, url("transport=websocket&sid=" + sid))) {
        EXPECT_TRUE(second.waitClosed());
    }
    ws.send("4still");
    EXPECT_EQ(ws.read().data, "4still");
}

TEST_F(EngineFixture, PollHeldAcrossAnImmediateUpgradeIsRefused) {
    const auto sid = handshake();
    peer::WsPeer ws;
    ASSERT_TRUE(ws.connect(port, url("transport=websocket&sid=" + sid)));
    peer::asio::io_context ioc;
    peer::HttpCall poll(ioc, port, verb::get, pollUrl(sid));
    ws.send("2probe");
    ws.send("5");
    EXPECT_EQ(ws.read().data, "3probe");
    // Held or arriving after the upgrade, the poll belongs to no transport any more.
    ASSERT_TRUE(peer::runUntil(ioc, [&] { return poll.done(); }));
    EXPECT_EQ(poll.result().status, 400);
    ws.send("4hello");
    EXPECT_EQ(ws.read().data, "4hello");
}

TEST_F(EngineFixture, PacketsBufferedDuringTheUpgradeArriveOverTheWebSocket) {
    const auto sid = handshake();
    peer::WsPeer ws;
    ASSERT_TRUE(ws.connect(port, url("transport=websocket&sid=" + sid)));
    ws.send("2probe");
    EXPECT_EQ(ws.read().data, "3probe");
    // Echoed while still on polling, not polled: delivered after the upgrade.
    EXPECT_EQ(peer::post(port, pollUrl(sid), "4queued").body, "ok");
    ws.send("5");
    EXPECT_EQ(ws.read().data, "4queued");
}

TEST_F(EngineFixture, AFailedProbeLeavesThePollingSessionWorking) {
    const auto sid = handshake();
    {
        peer::WsPeer ws;
        ASSERT_TRUE(ws.connect(port, url("transport=websocket&sid=" + sid)));
        ws.send("4not-a-probe");
        EXPECT_TRUE(ws.waitClosed());
    }
    EXPECT_EQ(peer::post(port, pollUrl(sid), "4after").body, "ok");
    EXPECT_EQ(peer::get(port, pollUrl(sid)).body, "4after");
}

struct HeartbeatFixture : EngineFixture {
    void SetUp() override {
        sio::ServerOptions options;
        options.pingInterval = std::chrono::milliseconds(100);
        options.pingTimeout = std::chrono::milliseconds(100);
        startServer(options);
    }
};

TEST_F(HeartbeatFixture, PollingSessionLivesWhilePongsComeBack) {
    const auto sid = handshake();
    for (int i = 0; i < 3; ++i) {
        const auto poll = peer::get(port, pollUrl(sid));
        ASSERT_EQ(poll.status, 200);
        EXPECT_EQ(poll.body, "2");
        EXPECT_EQ(peer::post(port, pollUrl(sid), "3").status, 200);
    }
}

TEST_F(HeartbeatFixture, PollingSessionWithoutPongTimesOut) {
    const auto sid = handshake();
    EXPECT_EQ(peer::get(port, pollUrl(sid)).body, "2");
    // No pong: the next poll is held until the timeout closes the session.
    const auto poll = peer::get(port, pollUrl(sid));
    EXPECT_EQ(poll.status, 200);
    EXPECT_EQ(poll.body, "1");
    EXPECT_EQ(peer::get(port, pollUrl(sid)).status, 400);
}

TEST_F(HeartbeatFixture, WebSocketHeartbeat) {
    peer::WsPeer alive;
    ASSERT_TRUE(alive.connect(port, url("transport=websocket")));
    alive.read();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(alive.read().data, "2");
        alive.send("3");
    }
}

TEST_F(HeartbeatFixture, WebSocketWithoutPongsIsClosed) {
    peer::WsPeer silent;
    ASSERT_TRUE(silent.connect(port, url("transport=websocket")));
    EXPECT_TRUE(silent.waitClosed());
}

}  // namespace
