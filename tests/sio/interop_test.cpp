// The official npm socket.io-client (tests/interop/client-peer.js) against this server, with
// its default transports (long-polling, then the upgrade), WebSocket only and polling only.
#include <gtest/gtest.h>

#include <filesystem>

#include "child_process.hpp"
#include "loopback_peer.hpp"
#include "sio/server.hpp"

namespace {

constexpr std::size_t kMaxPayload = 100000;

class InteropTest : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        if (!std::filesystem::exists(KW_SOURCE_DIR "/tests/interop/node_modules/socket.io-client"))
            GTEST_SKIP()
                << "tests/interop/node_modules is missing (run scripts/test.d/20-interop-npm)";
        sio::ServerOptions options;
        options.threads = 2;
        options.maxPayload = kMaxPayload;
        server = std::make_unique<sio::Server>(options);
        for (const char* name : {"/", "/custom"}) {
            server->of(name).onConnection([](std::shared_ptr<sio::Socket> socket) {
                socket->emit("auth", sio::Json::array({socket->auth()}));
                std::weak_ptr<sio::Socket> weak = socket;
                socket->on("message", [weak](const sio::Json& args, sio::Ack) {
                    if (auto s = weak.lock()) s->emit("message-back", args);
                });
                socket->on("message-with-ack",
                           [](const sio::Json& args, sio::Ack ack) { ack(args); });
                socket->on("ask", [weak](const sio::Json& args, sio::Ack) {
                    auto s = weak.lock();
                    if (!s) return;
                    s->emitWithAck("question", args, [weak](const sio::Json& reply) {
                        if (auto s = weak.lock()) s->emit("answered", reply);
                    });
                });
            });
        }
        port = server->start();
    }
    void TearDown() override {
        if (server) server->stop();
    }

    std::unique_ptr<sio::Server> server;
    std::uint16_t port = 0;
};

TEST_P(InteropTest, OfficialClientTalksToTheServer) {
    peer::ChildProcess node({"node", KW_SOURCE_DIR "/tests/interop/client-peer.js",
                             std::to_string(port), GetParam(), std::to_string(kMaxPayload)});
    ASSERT_TRUE(node.started());
    const auto code = node.wait(std::chrono::seconds(60));
    ASSERT_TRUE(code.has_value()) << "node did not finish:\n" << node.output();
    EXPECT_EQ(*code, 0) << node.output();
    EXPECT_NE(node.output().find("OK"), std::string::npos) << node.output();
}

INSTANTIATE_TEST_SUITE_P(Transports, InteropTest,
                         ::testing::Values("default", "websocket", "polling"));

// A server that is full refuses the official client with HTTP 503 over either transport; the
// client reports it as a connect error and gets in with its next tries once there is room.
class RefusalInteropTest : public ::testing::TestWithParam<std::string> {};

TEST_P(RefusalInteropTest, OfficialClientRetriesAfterAFullServerRefusedIt) {
    if (!std::filesystem::exists(KW_SOURCE_DIR "/tests/interop/node_modules/socket.io-client"))
        GTEST_SKIP() << "tests/interop/node_modules is missing (run scripts/test.d/20-interop-npm)";
    sio::ServerOptions options;
    options.threads = 2;
    options.maxSessions = 1;
    sio::Server server(options);
    const auto port = server.start();
    peer::WsPeer holder;
    ASSERT_TRUE(holder.connect(port, "/socket.io/?EIO=4&transport=websocket"));
    ASSERT_EQ(holder.read().data.substr(0, 1), "0");

    peer::ChildProcess node(
        {"node", KW_SOURCE_DIR "/tests/interop/refused-peer.js", std::to_string(port), GetParam()});
    ASSERT_TRUE(node.started());
    const auto refused = node.readLine(std::chrono::seconds(30));
    ASSERT_TRUE(refused.has_value()) << node.output();
    EXPECT_EQ(refused->rfind("REFUSED", 0), 0u) << node.output();
    EXPECT_GE(server.transportStats().refused(sio::Refusal::SessionsTotal), 1u);

    // The place is free again once the holder leaves (with a close packet: node inherited a
    // copy of its socket).
    holder.send("1");
    EXPECT_TRUE(holder.waitClosed());
    const auto code = node.wait(std::chrono::seconds(30));
    ASSERT_TRUE(code.has_value()) << "node did not finish:\n" << node.output();
    EXPECT_EQ(*code, 0) << node.output();
    EXPECT_NE(node.output().find("OK"), std::string::npos) << node.output();
    server.stop();
}

INSTANTIATE_TEST_SUITE_P(Transports, RefusalInteropTest, ::testing::Values("default", "websocket"));

}  // namespace
