// The Socket.IO server on loopback, through a raw WebSocket peer speaking the wire format.
#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <mutex>

#include "loopback_peer.hpp"
#include "sio/server.hpp"

namespace {

// Collects what the server side saw, for the test thread to wait on.
class Journal {
  public:
    void add(std::string entry) {
        std::lock_guard lock(mutex_);
        entries_.push_back(std::move(entry));
        changed_.notify_all();
    }
    // Waits until entry has been recorded.
    bool waitFor(const std::string& entry) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, peer::kDeadline, [&] {
            return std::find(entries_.begin(), entries_.end(), entry) != entries_.end();
        });
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::string> entries_;
};

struct SocketIoFixture : ::testing::Test {
    std::unique_ptr<sio::Server> server;
    std::uint16_t port = 0;
    Journal journal;
    std::shared_ptr<sio::Socket> lastSocket;
    std::mutex socketMutex;

    void startServer(sio::ServerOptions options = {}) {
        options.threads = 2;
        server = std::make_unique<sio::Server>(options);
        for (const char* name : {"/", "/custom"}) {
            server->of(name).onConnection([this](std::shared_ptr<sio::Socket> socket) {
                {
                    std::lock_guard lock(socketMutex);
                    lastSocket = socket;
                }
                journal.add("handshake " + sio::queryParam(socket->handshake().query, "room") +
                            " " + socket->remoteAddress());
                socket->emit("auth", sio::Json::array({socket->auth()}));
                std::weak_ptr<sio::Socket> weak = socket;
                socket->on("message", [weak](const sio::Json& args, sio::Ack) {
                    if (auto s = weak.lock()) s->emit("message-back", args);
                });
                socket->on("message-with-ack",
                           [](const sio::Json& args, sio::Ack ack) { ack(args); });
                socket->on("ask", [weak, this](const sio::Json& args, sio::Ack) {
                    auto s = weak.lock();
                    if (!s) return;
                    s->emitWithAck("question", args, [this](const sio::Json& reply) {
                        journal.add("answer " + reply.dump());
                    });
                });
                socket->on("leave", [weak](const sio::Json&, sio::Ack) {
                    if (auto s = weak.lock()) s->disconnect();
                });
                socket->onAny(
                    [this](const std::string& event, const sio::Json& args, sio::Ack ack) {
                        journal.add("any " + event + " " + args.dump() +
                                    (ack.requested() ? " ack" : ""));
                    });
                socket->onDisconnect([this, nsp = socket->nsp()](const std::string& reason) {
                    journal.add("disconnect " + nsp + " " + reason);
                });
            });
        }
        port = server->start();
    }
    void SetUp() override { startServer(); }
    void TearDown() override {
        {
            std::lock_guard lock(socketMutex);
            lastSocket.reset();
        }
        server->stop();
    }

    std::string wsUrl() { return "/socket.io/?EIO=4&transport=websocket"; }

    // An Engine.IO WebSocket session, before any namespace.
    void open(peer::WsPeer& ws) {
        ASSERT_TRUE(ws.connect(port, wsUrl()));
        ASSERT_EQ(ws.read().data.substr(0, 1), "0");
    }
    // Joined to the main namespace, the "auth" event consumed.
    void join(peer::WsPeer& ws) {
        open(ws);
        ws.send("40");
        ASSERT_EQ(ws.readSkippingPings().substr(0, 2), "40");
        ASSERT_EQ(ws.readSkippingPings(), R"(42["auth",{}])");
    }
};

TEST_F(SocketIoFixture, ConnectsToNamespacesWithAuth) {
    struct Case {
        std::string connect, prefix, auth;
    };
    const std::vector<Case> cases = {
        {"40", "40", R"(42["auth",{}])"},
        {R"(40{"token":"123"})", "40", R"(42["auth",{"token":"123"}])"},
        {"40/custom,", "40/custom,", R"(42/custom,["auth",{}])"},
        {R"(40/custom,{"token":"abc"})", "40/custom,", R"(42/custom,["auth",{"token":"abc"}])"},
    };
    for (const auto& c : cases) {
        peer::WsPeer ws;
        open(ws);
        ws.send(c.connect);
        const auto reply = ws.readSkippingPings();
        ASSERT_EQ(reply.substr(0, c.prefix.size()), c.prefix) << c.connect;
        const auto handshake = sio::Json::parse(reply.substr(c.prefix.size()));
        EXPECT_EQ(handshake.size(), 1u);
        EXPECT_TRUE(handshake["sid"].is_string());
        EXPECT_EQ(ws.readSkippingPings(), c.auth);
    }
}

TEST_F(SocketIoFixture, SocketKnowsItsHandshakeRequest) {
    peer::WsPeer ws;
    ASSERT_TRUE(ws.connect(port, wsUrl() + "&room=7"));
    ws.read();
    ws.send("40");
    EXPECT_TRUE(journal.waitFor("handshake 7 127.0.0.1"));
}

TEST_F(SocketIoFixture, RefusesAnUnknownNamespace) {
    peer::WsPeer ws;
    open(ws);
    ws.send("40/random");
    EXPECT_EQ(ws.readSkippingPings(), R"(44/random,{"message":"Invalid namespace"})");
}

TEST_F(SocketIoFixture, MalformedPacketsCloseTheConnection) {
    for (const char* packet :
         {"4abc", R"(42{})", R"(42abc["message-with-ack",1])", "4", R"(45["a"])"}) {
        peer::WsPeer ws;
        join(ws);
        ws.send(packet);
        EXPECT_TRUE(ws.waitClosed()) << packet;
    }
    // Before joining any namespace too.
    peer::WsPeer ws;
    open(ws);
    ws.send("4abc");
    EXPECT_TRUE(ws.waitClosed());
}

TEST_F(SocketIoFixture, EventsAndAcksFromTheClient) {
    peer::WsPeer ws;
    join(ws);
    ws.send(R"(42["message",1,"2",{"3":[true]}])");
    EXPECT_EQ(ws.readSkippingPings(), R"(42["message-back",1,"2",{"3":[true]}])");
    ws.send(R"(42456["message-with-ack",1,"2",{"3":[false]}])");
    EXPECT_EQ(ws.readSkippingPings(), R"(43456[1,"2",{"3":[false]}])");
    ws.send(R"(42["other",7])");
    EXPECT_TRUE(journal.waitFor("any other [7]"));
    ws.send(R"(429["other",8])");
    EXPECT_TRUE(journal.waitFor("any other [8] ack"));
}

TEST_F(SocketIoFixture, BinaryEventsAndAcks) {
    peer::WsPeer ws;
    join(ws);
    ws.send(R"(452-["message",{"_placeholder":true,"num":0},{"_placeholder":true,"num":1}])");
    ws.send("\x01\x02\x03", true);
    ws.send("\x04\x05\x06", true);
    EXPECT_EQ(
        ws.readSkippingPings(),
        R"(452-["message-back",{"_placeholder":true,"num":0},{"_placeholder":true,"num":1}])");
    EXPECT_EQ(ws.readSkippingPings(), "<binary>\x01\x02\x03");
    EXPECT_EQ(ws.readSkippingPings(), "<binary>\x04\x05\x06");

    ws.send(
        R"(452-789["message-with-ack",{"_placeholder":true,"num":0},{"_placeholder":true,"num":1}])");
    ws.send("\x01\x02\x03", true);
    ws.send("\x04\x05\x06", true);
    EXPECT_EQ(ws.readSkippingPings(),
              R"(462-789[{"_placeholder":true,"num":0},{"_placeholder":true,"num":1}])");
    EXPECT_EQ(ws.readSkippingPings(), "<binary>\x01\x02\x03");
    EXPECT_EQ(ws.readSkippingPings(), "<binary>\x04\x05\x06");
}

TEST_F(SocketIoFixture, ServerEmitsWithAckAndGetsTheAnswer) {
    peer::WsPeer ws;
    join(ws);
    ws.send(R"(42["ask","name?"])");
    EXPECT_EQ(ws.readSkippingPings(), R"(420["question","name?"])");
    ws.send(R"(430["kwel"])");
    EXPECT_TRUE(journal.waitFor(R"(answer ["kwel"])"));
    // A second ack with the same id is ignored.
    ws.send(R"(430["again"])");
    ws.send(R"(42["message","after"])");
    EXPECT_EQ(ws.readSkippingPings(), R"(42["message-back","after"])");
}

TEST_F(SocketIoFixture, NamespaceDisconnectKeepsTheConnection) {
    peer::WsPeer ws;
    join(ws);
    ws.send("40/custom");
    EXPECT_EQ(ws.readSkippingPings().substr(0, 10), "40/custom,");
    EXPECT_EQ(ws.readSkippingPings(), R"(42/custom,["auth",{}])");
    ws.send("41/custom");
    EXPECT_TRUE(journal.waitFor("disconnect /custom client namespace disconnect"));
    ws.send(R"(42["message","to main"])");
    EXPECT_EQ(ws.readSkippingPings(), R"(42["message-back","to main"])");
    // Events for a namespace the client left are dropped.
    ws.send(R"(42/custom,["message","x"])");
    ws.send(R"(42["message","still"])");
    EXPECT_EQ(ws.readSkippingPings(), R"(42["message-back","still"])");
}

TEST_F(SocketIoFixture, ServerSideDisconnectSendsDisconnectPacket) {
    peer::WsPeer ws;
    join(ws);
    ws.send(R"(42["leave"])");
    EXPECT_EQ(ws.readSkippingPings(), "41");
    EXPECT_TRUE(journal.waitFor("disconnect / server namespace disconnect"));
}

TEST_F(SocketIoFixture, BroadcastReachesEveryConnectedSocket) {
    peer::WsPeer a, b;
    join(a);
    join(b);
    server->of("/").emit("news", sio::Json::array({"hello", 2}));
    EXPECT_EQ(a.readSkippingPings(), R"(42["news","hello",2])");
    EXPECT_EQ(b.readSkippingPings(), R"(42["news","hello",2])");
    EXPECT_EQ(server->of("/").size(), 2u);
}

TEST_F(SocketIoFixture, ClosedConnectionReportsTheReason) {
    {
        peer::WsPeer ws;
        join(ws);
        ws.send("1");  // Engine.IO close
        EXPECT_TRUE(ws.waitClosed());
    }
    EXPECT_TRUE(journal.waitFor("disconnect / transport close"));
}

TEST_F(SocketIoFixture, WorksOverLongPolling) {
    const std::string base = "/socket.io/?EIO=4&transport=polling";
    const auto open = peer::get(port, base);
    ASSERT_EQ(open.status, 200);
    const auto sid = sio::Json::parse(open.body.substr(1))["sid"].get<std::string>();
    const std::string url = base + "&sid=" + sid;
    EXPECT_EQ(peer::post(port, url, R"(40{"token":"p"})").body, "ok");
    const auto connected = peer::get(port, url);
    const auto records = connected.body.find('\x1e');
    ASSERT_NE(records, std::string::npos) << connected.body;
    EXPECT_EQ(connected.body.substr(0, 2), "40");
    EXPECT_EQ(connected.body.substr(records + 1), R"(42["auth",{"token":"p"}])");
    EXPECT_EQ(peer::post(port, url,
                         "451-[\"message\",{\"_placeholder\":true,\"num\":0}]\x1e"
                         "bAQID")
                  .body,
              "ok");
    EXPECT_EQ(peer::get(port, url).body,
              "451-[\"message-back\",{\"_placeholder\":true,\"num\":0}]\x1e"
              "bAQID");
}

struct ConnectTimeoutFixture : SocketIoFixture {
    void SetUp() override {
        sio::ServerOptions options;
        options.connectTimeout = std::chrono::milliseconds(100);
        startServer(options);
    }
};

TEST_F(ConnectTimeoutFixture, ConnectionThatJoinsNoNamespaceIsClosed) {
    peer::WsPeer idle;
    open(idle);
    EXPECT_TRUE(idle.waitClosed());
    // A refused namespace does not count as joining.
    peer::WsPeer refused;
    open(refused);
    refused.send("40/random");
    EXPECT_EQ(refused.readSkippingPings(), R"(44/random,{"message":"Invalid namespace"})");
    EXPECT_TRUE(refused.waitClosed());
}

TEST_F(ConnectTimeoutFixture, JoinedConnectionStays) {
    peer::WsPeer ws;
    join(ws);
    // Ask for an answer well after the connect timeout has passed: the heartbeat keeps going
    // and the connection is still served.
    ws.send(R"(42["ask","late"])");
    EXPECT_EQ(ws.readSkippingPings(), R"(420["question","late"])");
}

}  // namespace
