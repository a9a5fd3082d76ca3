// Hostile peers: oversized frames and bodies, slow or broken requests, unknown sessions. The
// offending connection is closed; every other connection keeps working.
#include <gtest/gtest.h>

#include <condition_variable>
#include <map>
#include <mutex>

#include "loopback_peer.hpp"
#include "sio/server.hpp"

namespace {

using peer::http::verb;

struct HostileFixture : ::testing::Test {
    std::unique_ptr<sio::Server> server;
    std::uint16_t port = 0;

    void SetUp() override {
        sio::ServerOptions options;
        options.threads = 2;
        options.maxPayload = 10000;
        options.maxHeaderBytes = 4096;
        options.requestTimeout = std::chrono::milliseconds(300);
        options.attachmentTimeout = std::chrono::milliseconds(300);
        server = std::make_unique<sio::Server>(options);
        server->of("/").onConnection([](std::shared_ptr<sio::Socket> socket) {
            std::weak_ptr<sio::Socket> weak = socket;
            socket->on("message", [weak](const sio::Json& args, sio::Ack) {
                if (auto s = weak.lock()) s->emit("message-back", args);
            });
        });
        server->setHttpHandler([](const sio::HttpRequest& req, auto respond) {
            respond({200, {}, "seen " + req.path});
        });
        server->onRefusal([this](sio::Refusal reason, const std::string&) {
            std::lock_guard lock(refusalMutex);
            ++refusalsSeen[reason];
            refusalSeen.notify_all();
        });
        port = server->start();
    }
    void TearDown() override { server->stop(); }

    std::uint64_t refused(sio::Refusal reason) { return server->transportStats().refused(reason); }
    // A WebSocket close may reach the peer before the server has counted it: waits for the
    // count, then checks that it is exact.
    void expectRefused(sio::Refusal reason, std::uint64_t count) {
        {
            std::unique_lock lock(refusalMutex);
            EXPECT_TRUE(refusalSeen.wait_for(lock, peer::kDeadline, [&] {
                return refusalsSeen[reason] >= count;
            })) << sio::refusalName(reason);
        }
        EXPECT_EQ(refused(reason), count) << sio::refusalName(reason);
    }

    std::mutex refusalMutex;
    std::condition_variable refusalSeen;
    std::map<sio::Refusal, std::uint64_t> refusalsSeen;

    void join(peer::WsPeer& ws) {
        ASSERT_TRUE(ws.connect(port, "/socket.io/?EIO=4&transport=websocket"));
        ws.read();
        ws.send("40");
        ASSERT_EQ(ws.readSkippingPings().substr(0, 2), "40");
    }
    // A bystander that must stay served throughout.
    void expectServed(peer::WsPeer& ws, const std::string& tag) {
        ws.send(R"(42["message",")" + tag + R"("])");
        EXPECT_EQ(ws.readSkippingPings(), R"(42["message-back",")" + tag + R"("])");
    }

    // Raw bytes on a fresh TCP connection; returns what the server sent before closing.
    std::string rawExchange(const std::string& bytes, bool halfClose = false) {
        peer::asio::io_context ioc;
        peer::tcp::socket socket(ioc);
        socket.connect({peer::asio::ip::address_v4::loopback(), port});
        peer::asio::write(socket, peer::asio::buffer(bytes));
        if (halfClose) socket.shutdown(peer::tcp::socket::shutdown_send);
        std::string received;
        std::array<char, 4096> chunk;
        bool closed = false;
        std::function<void()> readMore = [&] {
            socket.async_read_some(peer::asio::buffer(chunk),
                                   [&](peer::error_code ec, std::size_t n) {
                                       received.append(chunk.data(), n);
                                       if (ec) {
                                           closed = true;
                                           return;
                                       }
                                       readMore();
                                   });
        };
        readMore();
        EXPECT_TRUE(peer::runUntil(ioc, [&] { return closed; })) << "connection left open";
        return received;
    }
};

TEST_F(HostileFixture, OversizedWebSocketMessageClosesOnlyThatConnection) {
    peer::WsPeer bystander;
    join(bystander);
    // The larger message is still being sent when the server closes: the close frame must
    // reach the peer all the same (the server reads and drops the rest until the peer's FIN
    // instead of closing with bytes unread, which resets the connection).
    std::uint64_t refusals = 0;
    for (const std::size_t size : {std::size_t{20000}, std::size_t{4} << 20}) {
        SCOPED_TRACE(size);
        peer::WsPeer attacker;
        join(attacker);
        attacker.send(R"(42["message",")" + std::string(size, 'x') + R"("])");
        EXPECT_TRUE(attacker.waitClosed());
        EXPECT_EQ(attacker.closeCode(), 1009);
        expectRefused(sio::Refusal::MessageTooLarge, ++refusals);
        expectServed(bystander, "after-oversized");
    }
}

// However messages fall into TCP segments (several in one, one over many), each is read and
// answered: the server waits for the socket only after a read that emptied it.
TEST_F(HostileFixture, WebSocketMessagesAreAnsweredHoweverTheyAreSegmented) {
    peer::WsPeer ws;
    join(ws);
    auto frame = [](const std::string& tag) {
        return peer::WsPeer::maskedTextFrame(R"(42["message",")" + tag + R"("])");
    };
    ws.sendRaw(frame("a") + frame("b") + frame("c"));
    for (const char* tag : {"a", "b", "c"})
        EXPECT_EQ(ws.readSkippingPings(), R"(42["message-back",")" + std::string(tag) + R"("])");
    const std::string split = frame("split") + frame("tail").substr(0, 3);
    for (char byte : split) ws.sendRaw(std::string(1, byte));
    EXPECT_EQ(ws.readSkippingPings(), R"(42["message-back","split"])");
    ws.sendRaw(frame("tail").substr(3));
    EXPECT_EQ(ws.readSkippingPings(), R"(42["message-back","tail"])");
    const std::string large = std::string(3000, 'y');
    ws.sendRaw(frame(large) + frame("after-large"));
    EXPECT_EQ(ws.readSkippingPings(), R"(42["message-back",")" + large + R"("])");
    EXPECT_EQ(ws.readSkippingPings(), R"(42["message-back","after-large"])");
}

// The server writes its messages in gathered writes and Beast writes the pongs: a peer pinging
// between its messages gets every answer intact and in order.
TEST_F(HostileFixture, WebSocketPingsBetweenMessagesLeaveTheAnswersIntact) {
    peer::WsPeer ws;
    join(ws);
    std::string bytes;
    for (int i = 0; i < 200; ++i) {
        bytes += peer::WsPeer::maskedTextFrame(R"(42["message",")" + std::to_string(i) + R"("])");
        if (i % 3 == 0) bytes += peer::WsPeer::maskedTextFrame("ping" + std::to_string(i), 0x9);
    }
    ws.sendRaw(bytes);
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(ws.readSkippingPings(), R"(42["message-back",")" + std::to_string(i) + R"("])");
    expectServed(ws, "after-pings");
}

TEST_F(HostileFixture, OversizedPollingBodyIsRefusedAndClosesTheSession) {
    peer::WsPeer bystander;
    join(bystander);
    const auto open = peer::get(port, "/socket.io/?EIO=4&transport=polling");
    const auto sid = sio::Json::parse(open.body.substr(1))["sid"].get<std::string>();
    const std::string url = "/socket.io/?EIO=4&transport=polling&sid=" + sid;
    const auto res = peer::post(port, url, "4" + std::string(20000, 'x'));
    EXPECT_EQ(res.status, 413);
    EXPECT_EQ(peer::get(port, url).status, 400);
    expectServed(bystander, "after-big-body");
}

TEST_F(HostileFixture, UnfinishedRequestIsClosedWhileOthersAreServed) {
    peer::WsPeer bystander;
    join(bystander);
    peer::asio::io_context ioc;
    peer::tcp::socket slow(ioc);
    slow.connect({peer::asio::ip::address_v4::loopback(), port});
    peer::asio::write(
        slow, peer::asio::buffer(
                  std::string("GET /socket.io/?EIO=4&transport=polling HTTP/1.1\r\nHost: x\r\n")));
    expectServed(bystander, "during-slow-request");
    EXPECT_EQ(peer::get(port, "/elsewhere").body, "seen /elsewhere");
    // The server gives up on the request that never ends.
    std::array<char, 256> chunk;
    bool closed = false;
    slow.async_read_some(peer::asio::buffer(chunk),
                         [&](peer::error_code ec, std::size_t) { closed = static_cast<bool>(ec); });
    EXPECT_TRUE(peer::runUntil(ioc, [&] { return closed; }));
    expectRefused(sio::Refusal::RequestTimeout, 1);
    expectServed(bystander, "after-slow-request");
}

TEST_F(HostileFixture, MalformedHttpIsAnsweredAndClosed) {
    using sio::Refusal;
    struct Case {
        std::string bytes;
        std::string status;
        Refusal counted;
    };
    const std::string post = "POST /x HTTP/1.1\r\nHost: x\r\n";
    const std::string chunkedBody = "\r\n\r\n5\r\nhello\r\n0\r\n\r\n";
    const std::vector<Case> cases = {
        {"NOT HTTP AT ALL\r\n\r\n", "400", Refusal::MalformedRequest},
        {"GET / HTTP/1.1\r\nHost: x\r\nX-Big: " + std::string(8000, 'a') + "\r\n\r\n", "431",
         Refusal::HeadersTooLarge},
        {"POST /socket.io/?EIO=4&transport=polling&sid=x HTTP/1.1\r\nHost: x\r\nContent-Length: "
         "99999999\r\n\r\n",
         "413", Refusal::BodyTooLarge},
        {post + "Content-Length: abc\r\n\r\n", "400", Refusal::MalformedRequest},
        {"GET /x HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", "400",
         Refusal::MalformedRequest},
        // Framing that a proxy in front could read differently: refused, never read as a
        // request without a body followed by another request.
        {post + "Transfer-Encoding: chunked, identity" + chunkedBody, "400", Refusal::BadFraming},
        {post + "Transfer-Encoding: identity" + chunkedBody, "400", Refusal::BadFraming},
        {post + "Transfer-Encoding: gzip, chunked" + chunkedBody, "400", Refusal::BadFraming},
        // The parser refuses these itself.
        {post + "Transfer-Encoding: chunked\r\nTransfer-Encoding: chunked" + chunkedBody, "400",
         Refusal::MalformedRequest},
        {post + "Transfer-Encoding: chunked\r\nContent-Length: 5" + chunkedBody, "400",
         Refusal::MalformedRequest},
    };
    for (const auto& c : cases) {
        const auto before = refused(c.counted);
        const auto reply = rawExchange(c.bytes);
        EXPECT_EQ(reply.substr(0, 12), "HTTP/1.1 " + c.status) << c.bytes.substr(0, 60);
        EXPECT_EQ(refused(c.counted), before + 1) << c.bytes.substr(0, 60);
        // One answer: nothing after the body was taken for another request.
        EXPECT_EQ(reply.find("HTTP/1.1", 1), std::string::npos) << reply;
    }
    // Exactly "chunked" is read as chunked.
    const auto chunked =
        rawExchange(post + "Transfer-Encoding: Chunked \r\nConnection: close" + chunkedBody);
    EXPECT_EQ(chunked.substr(0, 12), "HTTP/1.1 200") << chunked;
    EXPECT_NE(chunked.find("seen /x"), std::string::npos);
    peer::WsPeer after;
    join(after);
    expectServed(after, "after-garbage");
}

TEST_F(HostileFixture, GarbageAfterTheWebSocketHandshakeClosesThatConnection) {
    peer::WsPeer bystander;
    join(bystander);
    const std::string upgrade =
        "GET /socket.io/?EIO=4&transport=websocket HTTP/1.1\r\nHost: x\r\nUpgrade: websocket\r\n"
        "Connection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
        "Sec-WebSocket-Version: 13\r\n\r\n";
    // A complete frame header with the reserved bits set and an undefined opcode.
    const std::string badFrame("\xff\x80\x01\x02\x03\x04", 6);
    // Sent with the handshake, before its answer: refused outright.
    EXPECT_EQ(rawExchange(upgrade + badFrame).substr(0, 12), "HTTP/1.1 400");

    // Sent after the handshake: the connection is closed.
    peer::asio::io_context ioc;
    peer::tcp::socket socket(ioc);
    socket.connect({peer::asio::ip::address_v4::loopback(), port});
    peer::asio::write(socket, peer::asio::buffer(upgrade));
    std::string head;
    bool answered = false;
    peer::asio::async_read_until(socket, peer::asio::dynamic_buffer(head), "\r\n\r\n",
                                 [&](peer::error_code, std::size_t) { answered = true; });
    ASSERT_TRUE(peer::runUntil(ioc, [&] { return answered; }));
    EXPECT_EQ(head.substr(0, 12), "HTTP/1.1 101");
    peer::asio::write(socket, peer::asio::buffer(badFrame));
    bool closed = false;
    std::array<char, 256> chunk;
    std::function<void()> readMore = [&] {
        socket.async_read_some(peer::asio::buffer(chunk), [&](peer::error_code ec, std::size_t) {
            if (ec) {
                closed = true;
                return;
            }
            readMore();
        });
    };
    readMore();
    EXPECT_TRUE(peer::runUntil(ioc, [&] { return closed; }));
    // The server reports the failed connection once its side is torn down too.
    socket.close();
    expectRefused(sio::Refusal::BadRequest, 1);
    expectRefused(sio::Refusal::WebSocketProtocol, 1);
    expectServed(bystander, "after-bad-frame");
}

TEST_F(HostileFixture, InvalidUtf8TextFrameClosesThatConnection) {
    peer::WsPeer bystander, attacker;
    join(bystander);
    join(attacker);
    attacker.send(std::string("42[\"message\",\"\xc3\x28\"]"));
    EXPECT_TRUE(attacker.waitClosed());
    EXPECT_EQ(attacker.closeCode(), 1007);
    expectRefused(sio::Refusal::WebSocketProtocol, 1);
    expectServed(bystander, "after-bad-utf8");
}

TEST_F(HostileFixture, ManyUnknownSessionIdsAreRefused) {
    for (int i = 0; i < 50; ++i) {
        const auto res =
            peer::get(port, "/socket.io/?EIO=4&transport=polling&sid=guess" + std::to_string(i));
        EXPECT_EQ(res.status, 400);
        peer::WsPeer ws;
        EXPECT_FALSE(ws.connect(
            port, "/socket.io/?EIO=4&transport=websocket&sid=guess" + std::to_string(i)));
    }
    expectRefused(sio::Refusal::UnknownSession, 100);
}

TEST_F(HostileFixture, AttachmentFloodIsRejected) {
    peer::WsPeer attacker;
    join(attacker);
    attacker.send(R"(45999999-["message"])");
    EXPECT_TRUE(attacker.waitClosed());
    peer::WsPeer unexpected;
    join(unexpected);
    unexpected.send("\x01", true);  // an attachment nobody announced
    EXPECT_TRUE(unexpected.waitClosed());
    expectRefused(sio::Refusal::TooManyAttachments, 1);
    expectRefused(sio::Refusal::ParseError, 1);
}

// The text of an event with two attachments.
std::string twoAttachments() {
    return R"(452-["message",{"_placeholder":true,"num":0},{"_placeholder":true,"num":1}])";
}

TEST_F(HostileFixture, AttachmentsAreHeldToThePacketLimit) {
    using sio::Refusal;
    peer::WsPeer bystander;
    join(bystander);
    // 65 announced: over maxAttachments (64).
    {
        peer::WsPeer ws;
        join(ws);
        ws.send(R"(4565-["message",{"_placeholder":true,"num":0}])");
        EXPECT_TRUE(ws.waitClosed());
    }
    // Two of 6,000 bytes: each fits in a message, together they pass maxPayload (10,000).
    {
        peer::WsPeer ws;
        join(ws);
        ws.send(twoAttachments());
        ws.send(std::string(6000, 'a'), true);
        ws.send(std::string(6000, 'b'), true);
        EXPECT_TRUE(ws.waitClosed());
    }
    // The same over polling, the attachments in two requests.
    {
        const auto open = peer::get(port, "/socket.io/?EIO=4&transport=polling");
        const auto sid = sio::Json::parse(open.body.substr(1))["sid"].get<std::string>();
        const std::string url = "/socket.io/?EIO=4&transport=polling&sid=" + sid;
        EXPECT_EQ(peer::post(port, url, "40").body, "ok");
        const std::string part = "b" + std::string(6000 / 3 * 4, 'Q');
        EXPECT_EQ(peer::post(port, url, twoAttachments() + "\x1e" + part).body, "ok");
        peer::post(port, url, part);
        EXPECT_EQ(peer::get(port, url).status, 400);
    }
    expectRefused(Refusal::TooManyAttachments, 3);
    // Within the limit the packet goes through.
    bystander.send(twoAttachments());
    bystander.send(std::string(4000, 'a'), true);
    bystander.send(std::string(4000, 'b'), true);
    EXPECT_EQ(
        bystander.readSkippingPings(),
        R"(452-["message-back",{"_placeholder":true,"num":0},{"_placeholder":true,"num":1}])");
    EXPECT_EQ(bystander.readSkippingPings(), "<binary>" + std::string(4000, 'a'));
    EXPECT_EQ(bystander.readSkippingPings(), "<binary>" + std::string(4000, 'b'));
}

TEST_F(HostileFixture, APacketWaitingForAttachmentsTooLongIsDropped) {
    peer::WsPeer bystander, waiting;
    join(bystander);
    join(waiting);
    waiting.send(twoAttachments());
    waiting.send("\x01", true);
    expectServed(bystander, "while-one-waits");
    EXPECT_TRUE(waiting.waitClosed());
    expectRefused(sio::Refusal::AttachmentTimeout, 1);
    expectServed(bystander, "after-the-timeout");
}

}  // namespace
