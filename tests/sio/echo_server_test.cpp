// sio-echo-server as the protocol test suites use it: default test configuration, both modes.
#include <gtest/gtest.h>

#include "child_process.hpp"
#include "loopback_peer.hpp"
#include "sio/json.hpp"

namespace {

struct EchoServer {
    peer::ChildProcess process;
    std::uint16_t port = 0;

    explicit EchoServer(const std::string& mode)
        : process({KW_BINARY_DIR "/bin/sio-echo-server", "--mode", mode, "--port", "0", "--bind",
                   "127.0.0.1", "--threads", "2"}) {
        const auto line = process.readLine(std::chrono::seconds(15));
        if (line && line->rfind("listening on ", 0) == 0)
            port = static_cast<std::uint16_t>(std::stoi(line->substr(13)));
    }
    ~EchoServer() {
        process.terminate();
        process.wait(std::chrono::seconds(10));
    }
};

TEST(EchoServer, EngineIoModeEchoesAtTheEngineIoPath) {
    EchoServer server("engineio");
    ASSERT_NE(server.port, 0) << server.process.output();
    const auto open = peer::get(server.port, "/engine.io/?EIO=4&transport=polling");
    ASSERT_EQ(open.status, 200);
    const auto params = sio::Json::parse(open.body.substr(1));
    EXPECT_EQ(params["pingInterval"], 300);
    EXPECT_EQ(params["pingTimeout"], 200);
    EXPECT_EQ(params["maxPayload"], 1000000);

    peer::WsPeer ws;
    ASSERT_TRUE(ws.connect(server.port, "/engine.io/?EIO=4&transport=websocket"));
    ws.read();
    ws.send("4hello");
    EXPECT_EQ(ws.readSkippingPings(), "4hello");
    ws.send("\x01\x02\x03\x04", true);
    EXPECT_EQ(ws.readSkippingPings(), "<binary>\x01\x02\x03\x04");
}

TEST(EchoServer, SocketIoModeServesBothNamespaces) {
    EchoServer server("socketio");
    ASSERT_NE(server.port, 0) << server.process.output();
    peer::WsPeer ws;
    ASSERT_TRUE(ws.connect(server.port, "/socket.io/?EIO=4&transport=websocket"));
    const auto open = sio::Json::parse(ws.read().data.substr(1));
    EXPECT_EQ(open["pingInterval"], 300);
    ws.send(R"(40{"token":"123"})");
    EXPECT_EQ(ws.readSkippingPings().substr(0, 2), "40");
    EXPECT_EQ(ws.readSkippingPings(), R"(42["auth",{"token":"123"}])");
    ws.send(R"(42["message",1,"2",{"3":[true]}])");
    EXPECT_EQ(ws.readSkippingPings(), R"(42["message-back",1,"2",{"3":[true]}])");
    ws.send(R"(42456["message-with-ack",1,"2",{"3":[false]}])");
    EXPECT_EQ(ws.readSkippingPings(), R"(43456[1,"2",{"3":[false]}])");
    ws.send("40/custom,");
    EXPECT_EQ(ws.readSkippingPings().substr(0, 10), "40/custom,");
    EXPECT_EQ(ws.readSkippingPings(), R"(42/custom,["auth",{}])");
    ws.send("40/random");
    EXPECT_EQ(ws.readSkippingPings(), R"(44/random,{"message":"Invalid namespace"})");

    // No namespace joined within connectTimeout: closed.
    peer::WsPeer idle;
    ASSERT_TRUE(idle.connect(server.port, "/socket.io/?EIO=4&transport=websocket"));
    EXPECT_TRUE(idle.waitClosed());
}

}  // namespace
