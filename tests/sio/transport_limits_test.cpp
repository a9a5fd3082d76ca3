// The transport's limits on sessions and memory, what a session keeps of its handshake, and
// the refusal counters the game server publishes.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "loopback_peer.hpp"
#include "sio/server.hpp"

namespace {

using sio::Refusal;

constexpr const char* kPolling = "/socket.io/?EIO=4&transport=polling";
constexpr const char* kWebSocket = "/socket.io/?EIO=4&transport=websocket";

// A long-polling payload of 10,000 Engine.IO pings.
std::string tenThousandPings() {
    std::string pings = "2";
    for (int i = 1; i < 10000; ++i) pings += std::string("\x1e") + "2";
    return pings;
}

struct LimitsFixture : ::testing::Test {
    std::unique_ptr<sio::Server> server;
    std::uint16_t port = 0;
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> headersSeen;  // the kept headers of every joined socket, as JSON
    std::vector<std::pair<Refusal, std::string>> refusalsSeen;

    void start(sio::ServerOptions options) {
        options.threads = 2;
        server = std::make_unique<sio::Server>(options);
        server->of("/").onConnection([this](std::shared_ptr<sio::Socket> socket) {
            std::weak_ptr<sio::Socket> weak = socket;
            socket->on("message", [weak](const sio::Json& args, sio::Ack) {
                if (auto s = weak.lock()) s->emit("message-back", args);
            });
            std::lock_guard lock(mutex);
            headersSeen.push_back(sio::Json(socket->handshake().headers).dump());
            changed.notify_all();
        });
        server->onRefusal([this](Refusal reason, const std::string& address) {
            std::lock_guard lock(mutex);
            refusalsSeen.emplace_back(reason, address);
        });
        port = server->start();
    }
    void TearDown() override { server->stop(); }

    // A polling session's id, or "" with the refusing status in status.
    std::string openPolling(const std::string& from, int* status = nullptr,
                            std::vector<std::pair<std::string, std::string>> fields = {}) {
        const auto res = peer::request(port, peer::http::verb::get, kPolling, {},
                                       peer::RequestExtras{std::move(fields), from});
        if (status) *status = res.status;
        if (res.status != 200) return {};
        return sio::Json::parse(res.body.substr(1))["sid"].get<std::string>();
    }
    std::string sessionUrl(const std::string& sid) { return std::string(kPolling) + "&sid=" + sid; }

    void joinWebSocket(peer::WsPeer& ws) {
        ASSERT_TRUE(ws.connect(port, kWebSocket));
        ASSERT_EQ(ws.read().data.substr(0, 1), "0");
        ws.send("40");
        ASSERT_EQ(ws.readSkippingPings().substr(0, 2), "40");
    }
    void expectServed(peer::WsPeer& ws, const std::string& tag) {
        ws.send(R"(42["message",")" + tag + R"("])");
        EXPECT_EQ(ws.readSkippingPings(), R"(42["message-back",")" + tag + R"("])");
    }
    // A WebSocket handshake: the HTTP status it was refused with (101: accepted).
    int webSocketStatus(const std::string& from) {
        const auto res =
            peer::request(port, peer::http::verb::get, kWebSocket, {},
                          peer::RequestExtras{{{"Upgrade", "websocket"},
                                               {"Connection", "Upgrade"},
                                               {"Sec-WebSocket-Key", "dGhlIHNhbXBsZSBub25jZQ=="},
                                               {"Sec-WebSocket-Version", "13"}},
                                              from});
        return res.status;
    }
    std::uint64_t refused(Refusal reason) { return server->transportStats().refused(reason); }
};

TEST_F(LimitsFixture, SessionsAreLimitedPerAddressAndInTotal) {
    sio::ServerOptions options;
    options.maxSessionsPerAddress = 3;
    options.maxSessions = 5;
    start(options);

    std::vector<std::string> fromOne;
    for (int i = 0; i < 3; ++i) fromOne.push_back(openPolling("127.0.0.2"));
    int status = 0;
    EXPECT_EQ(openPolling("127.0.0.2", &status), "");
    EXPECT_EQ(status, 503);
    const auto busy = peer::get(port, kPolling);  // from 127.0.0.1: still room
    EXPECT_EQ(busy.status, 200);
    EXPECT_EQ(webSocketStatus("127.0.0.2"), 503);
    EXPECT_EQ(refused(Refusal::SessionsPerAddress), 2u);

    // Five in all now (three from .2, one from .1, one from .3): the total is full too.
    EXPECT_NE(openPolling("127.0.0.3"), "");
    const auto full = peer::request(port, peer::http::verb::get, kPolling, {},
                                    peer::RequestExtras{{}, "127.0.0.4"});
    EXPECT_EQ(full.status, 503);
    EXPECT_EQ(full.contentType, "application/json");
    EXPECT_EQ(sio::Json::parse(full.body),
              (sio::Json{{"code", 4}, {"message", "Too many sessions"}}));
    EXPECT_EQ(webSocketStatus("127.0.0.4"), 503);
    EXPECT_EQ(refused(Refusal::SessionsTotal), 2u);
    EXPECT_EQ(server->transportStats().sessions, 5u);

    // A session that closes gives its place back.
    EXPECT_EQ(peer::post(port, sessionUrl(fromOne[0]), "1").body, "ok");
    EXPECT_NE(openPolling("127.0.0.2"), "");
    {
        std::lock_guard lock(mutex);
        ASSERT_FALSE(refusalsSeen.empty());
        EXPECT_EQ(refusalsSeen.front(),
                  std::make_pair(Refusal::SessionsPerAddress, std::string("127.0.0.2")));
        EXPECT_EQ(refusalsSeen.size(), 4u);
    }
}

TEST_F(LimitsFixture, ASessionKeepsOnlyTheHeadersItNeeds) {
    sio::ServerOptions options;
    start(options);
    const std::string sid = openPolling("", nullptr,
                                        {{"User-Agent", "kwelmora/1.0"},
                                         {"X-Forwarded-For", "203.0.113.9"},
                                         {"Cookie", "a=" + std::string(3000, 'c')},
                                         {"X-Padding", std::string(6000, 'p')}});
    ASSERT_NE(sid, "");
    EXPECT_EQ(peer::post(port, sessionUrl(sid), "40").body, "ok");
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, peer::kDeadline, [&] { return !headersSeen.empty(); }));
        EXPECT_EQ(sio::Json::parse(headersSeen.front()),
                  (sio::Json{{"host", "127.0.0.1"},
                             {"user-agent", "kwelmora/1.0"},
                             {"x-forwarded-for", "203.0.113.9"}}));
    }

    // What would be kept is limited too: a long user agent or query is refused with 431.
    int status = 0;
    EXPECT_EQ(openPolling("", &status, {{"User-Agent", std::string(9000, 'u')}}), "");
    EXPECT_EQ(status, 431);
    EXPECT_EQ(peer::get(port, std::string(kPolling) + "&pad=" + std::string(5000, 'q')).status,
              431);
    peer::WsPeer ws;
    EXPECT_FALSE(ws.connect(port, std::string(kWebSocket) + "&pad=" + std::string(5000, 'q')));
    EXPECT_EQ(refused(Refusal::HandshakeTooLarge), 3u);

    // So is the auth of a namespace CONNECT, which the socket keeps as long as it lives.
    peer::WsPeer big;
    ASSERT_TRUE(big.connect(port, kWebSocket));
    big.read();
    big.send(R"(40{"token":")" + std::string(9000, 't') + R"("})");
    EXPECT_TRUE(big.waitClosed());
    EXPECT_EQ(refused(Refusal::HandshakeTooLarge), 4u);
    peer::WsPeer fits;
    joinWebSocket(fits);
    expectServed(fits, "small-auth");
}

TEST_F(LimitsFixture, NewSessionsWaitWhileBufferedDataIsOverTheBudget) {
    sio::ServerOptions options;
    options.maxBufferedBytes = 256 * 1024;
    start(options);
    peer::WsPeer player;
    joinWebSocket(player);

    // A polling client that sends 10,000 pings and does not poll: their pongs wait for it.
    // The request is answered once all of them are queued.
    const std::string hoarder = openPolling("127.0.0.2");
    const std::string pings = tenThousandPings();
    ASSERT_EQ(peer::post(port, sessionUrl(hoarder), pings).body, "ok");
    EXPECT_GT(server->transportStats().bufferedBytes, options.maxBufferedBytes);

    const auto refusedPoll = peer::get(port, kPolling);
    EXPECT_EQ(refusedPoll.status, 503);
    EXPECT_EQ(sio::Json::parse(refusedPoll.body)["message"], "Server busy");
    EXPECT_EQ(webSocketStatus(""), 503);
    EXPECT_EQ(refused(Refusal::MemoryBudget), 2u);
    // Those already connected are served meanwhile.
    expectServed(player, "during");

    // Once the hoarder takes its pongs, there is room again.
    const auto pongs = peer::get(port, sessionUrl(hoarder));
    EXPECT_EQ(pongs.body.size(), 2u * 10000 - 1);
    EXPECT_LT(server->transportStats().bufferedBytes, options.maxBufferedBytes);
    EXPECT_EQ(peer::get(port, kPolling).status, 200);
    expectServed(player, "after");
}

TEST_F(LimitsFixture, AQueueIsLimitedByWhatItsPacketsCost) {
    sio::ServerOptions options;
    options.maxQueuedBytes = 1024 * 1024;
    start(options);
    // 20,000 pongs of one byte each are 20 kB of payload, yet each queued packet costs a
    // record of tens of bytes: together over the limit.
    const std::string sid = openPolling("");
    const std::string pings = tenThousandPings();
    EXPECT_EQ(peer::post(port, sessionUrl(sid), pings).body, "ok");
    EXPECT_EQ(refused(Refusal::QueueOverflow), 0u);
    peer::post(port, sessionUrl(sid), pings);
    EXPECT_EQ(refused(Refusal::QueueOverflow), 1u);
    const auto closed = peer::get(port, sessionUrl(sid));
    EXPECT_EQ(closed.status, 400);
    EXPECT_EQ(server->transportStats().sessions, 0u);
}

TEST(RefusalNames, AreDistinctMetricLabels) {
    std::set<std::string_view> names;
    for (std::size_t i = 0; i < sio::kRefusalCount; ++i) {
        const auto name = sio::refusalName(static_cast<Refusal>(i));
        EXPECT_NE(name, "unknown");
        EXPECT_EQ(name.find_first_not_of("abcdefghijklmnopqrstuvwxyz_"), std::string_view::npos)
            << name;
        names.insert(name);
    }
    EXPECT_EQ(names.size(), sio::kRefusalCount);
}

}  // namespace
