// The official npm socket.io-client (tests/interop/client-peer.js) against this server, with
// its default transports (long-polling, then the upgrade), WebSocket only and polling only.
#include <gtest/gtest.h>

#include <filesystem>

#include "child_process.hpp"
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

}  // namespace
