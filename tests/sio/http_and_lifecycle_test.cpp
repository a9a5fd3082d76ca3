// The application's HTTP endpoints on the Socket.IO port, and the server's stop.
#include <gtest/gtest.h>

#include <thread>

#include "loopback_peer.hpp"
#include "sio/server.hpp"

namespace {

TEST(HttpHandler, ServesEveryOtherPathAndMayAnswerLater) {
    sio::ServerOptions options;
    options.threads = 2;
    sio::Server server(options);
    std::vector<std::thread> late;
    std::mutex mutex;
    server.setHttpHandler(
        [&](const sio::HttpRequest& req, std::function<void(sio::HttpResponse)> respond) {
            if (req.path == "/later") {
                std::lock_guard lock(mutex);
                late.emplace_back([respond] {
                    respond({202, {{"Content-Type", "application/json"}}, R"({"late":true})"});
                    respond({500, {}, "ignored second answer"});
                });
                return;
            }
            std::string seen = req.method + " " + req.path + " q=" + req.query +
                               " x=" + sio::queryParam(req.query, "x") +
                               " h=" + (req.headers.count("host") ? req.headers.at("host") : "") +
                               " b=" + req.body;
            respond({200, {{"X-Test", "1"}}, seen});
        });
    const auto port = server.start();

    const auto plain = peer::get(port, "/api/state?x=a%20b&y=2");
    EXPECT_EQ(plain.status, 200);
    EXPECT_EQ(plain.body, "GET /api/state q=x=a%20b&y=2 x=a b h=127.0.0.1 b=");
    EXPECT_EQ(peer::post(port, "/api/submit", "payload").body,
              "POST /api/submit q= x= h=127.0.0.1 b=payload");

    const auto later = peer::get(port, "/later");
    EXPECT_EQ(later.status, 202);
    EXPECT_EQ(later.contentType, "application/json");
    EXPECT_EQ(later.body, R"({"late":true})");
    server.stop();
    for (auto& t : late) t.join();
}

TEST(HttpHandler, NotFoundWithoutHandler) {
    sio::Server server;
    const auto port = server.start();
    EXPECT_EQ(peer::get(port, "/anything").status, 404);
    // The Socket.IO path itself is still served.
    EXPECT_EQ(peer::get(port, "/socket.io/?EIO=4&transport=polling").status, 200);
}

TEST(Lifecycle, StopClosesConnectionsAndReportsDisconnects) {
    sio::ServerOptions options;
    options.threads = 3;
    auto server = std::make_unique<sio::Server>(options);
    std::mutex mutex;
    std::condition_variable changed;
    int connected = 0;
    std::vector<std::string> reasons;
    server->of("/").onConnection([&](std::shared_ptr<sio::Socket> socket) {
        socket->onDisconnect([&](const std::string& reason) {
            std::lock_guard lock(mutex);
            reasons.push_back(reason);
            changed.notify_all();
        });
        std::lock_guard lock(mutex);
        ++connected;
        changed.notify_all();
    });
    const auto port = server->start();

    peer::WsPeer ws;
    ASSERT_TRUE(ws.connect(port, "/socket.io/?EIO=4&transport=websocket"));
    ws.read();
    ws.send("40");
    ws.read();
    // A polling session with a poll held open.
    const auto open = peer::get(port, "/socket.io/?EIO=4&transport=polling");
    const auto sid = sio::Json::parse(open.body.substr(1))["sid"].get<std::string>();
    const std::string url = "/socket.io/?EIO=4&transport=polling&sid=" + sid;
    peer::post(port, url, "40");
    peer::get(port, url);  // the CONNECT answer
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, peer::kDeadline, [&] { return connected == 2; }));
    }
    peer::asio::io_context ioc;
    peer::HttpCall held(ioc, port, peer::http::verb::get, url);
    // An idle connection that never sends a request.
    peer::tcp::socket idle(ioc);
    idle.connect({peer::asio::ip::address_v4::loopback(), port});

    std::thread stopper([&] { server->stop(); });
    EXPECT_TRUE(ws.waitClosed());
    EXPECT_TRUE(peer::runUntil(ioc, [&] { return held.done(); }));
    stopper.join();
    {
        std::lock_guard lock(mutex);
        EXPECT_EQ(reasons,
                  (std::vector<std::string>{"server shutting down", "server shutting down"}));
    }
    // Nothing listens any more.
    peer::error_code ec;
    peer::tcp::socket again(ioc);
    again.connect({peer::asio::ip::address_v4::loopback(), port}, ec);
    EXPECT_TRUE(ec);
    server.reset();
}

TEST(Lifecycle, EmitFromOtherThreadsKeepsEachThreadsOrder) {
    sio::ServerOptions options;
    options.threads = 4;
    sio::Server server(options);
    std::promise<std::shared_ptr<sio::Socket>> joined;
    server.of("/").onConnection(
        [&](std::shared_ptr<sio::Socket> socket) { joined.set_value(socket); });
    const auto port = server.start();
    peer::WsPeer ws;
    ASSERT_TRUE(ws.connect(port, "/socket.io/?EIO=4&transport=websocket"));
    ws.read();
    ws.send("40");
    ws.read();
    auto socket = joined.get_future().get();
    constexpr int kThreads = 4, kEach = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([socket, t] {
            for (int i = 0; i < kEach; ++i)
                socket->emit("n", sio::Json::array(
                                      {t, i, sio::Json::binary({static_cast<std::uint8_t>(i)})}));
        });
    }
    std::vector<int> next(kThreads, 0);
    for (int n = 0; n < kThreads * kEach; ++n) {
        const auto text = ws.readSkippingPings();
        const auto args = sio::Json::parse(text.substr(text.find('[')));
        const int t = args[1], i = args[2];
        EXPECT_EQ(i, next[t]++);
        // The attachment follows its own packet, never another thread's.
        EXPECT_EQ(ws.readSkippingPings(), "<binary>" + std::string(1, static_cast<char>(i)));
    }
    for (auto& t : threads) t.join();
    server.stop();
}

}  // namespace
