// Notices of the fakes reach the game through the EventQueue: never inside the call,
// on the next frame, in the order raised across facilities; a restart drops the old
// run's callbacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/SimGame.hpp"
#include "sim/SimPlatform.hpp"

namespace kw::sim {
namespace {

using platform::AdEvent;
using platform::AdKind;

TEST(SimEvents, NoticesRunOnTheNextDrainInRaisedOrderAcrossFacilities) {
    SimPlatform p;
    std::vector<std::string> seen;
    p.socket.on("resLogin", [&](const nlohmann::json& j) { seen.push_back("socket " + j.dump()); });
    p.socket.onConnect([&] { seen.push_back("connect"); });
    p.ads.setListener([&](const platform::AdNotice& n) {
        seen.push_back("ad " + std::to_string(static_cast<int>(n.event)));
    });

    p.socket.connect();
    p.http.get("http://cfg/list", [&](platform::HttpResult r) {
        seen.push_back("http " + std::to_string(r.status) + " " + r.error);
    });
    p.socket.deliver("resLogin", {{"status", 1}});
    p.ads.notify(AdKind::Rewarded, AdEvent::Loaded, "unit");
    EXPECT_TRUE(seen.empty()) << "a notice ran inside the call that raised it";
    EXPECT_FALSE(p.socket.connected()) << "the connection is up before the game was told";

    p.queue().drain();
    const std::vector<std::string> expected = {
        "connect", "http 0 Cannot resolve destination host", R"(socket {"status":1})",
        "ad " + std::to_string(static_cast<int>(AdEvent::Loaded))};
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(p.socket.connected());
}

TEST(SimEvents, ServerEventUsesTheHandlerRegisteredWhenItRuns) {
    SimPlatform p;
    std::string got;
    p.socket.on("resCoin", [&](const nlohmann::json&) { got = "old"; });
    p.socket.deliver("resCoin", {});
    p.socket.deliver("resNobody", {});
    p.socket.on("resCoin", [&](const nlohmann::json&) { got = "new"; });
    p.queue().drain();
    EXPECT_EQ(got, "new");
    EXPECT_EQ(p.socket.unhandled(), std::vector<std::string>{"resNobody"});
}

TEST(SimEvents, EmitsAreStampedWithVirtualTimeAndConnectionState) {
    SimGame game;
    auto& socket = game.platform().socket;
    socket.respond("reqPing", [&](const nlohmann::json& j) { socket.deliver("resPing", j); });
    nlohmann::json answer;
    socket.on("resPing", [&](const nlohmann::json& j) { answer = j; });

    socket.emit("reqPing", {{"n", 1}});
    socket.connect();
    game.advance(0.5);
    socket.emit("reqPing", {{"n", 2}});

    const auto emits = socket.emitted("reqPing");
    ASSERT_EQ(emits.size(), 2u);
    EXPECT_FALSE(emits[0].connected);
    EXPECT_DOUBLE_EQ(emits[0].time, 0);
    EXPECT_TRUE(emits[1].connected);
    EXPECT_NEAR(emits[1].time, 0.5, 1e-9);
    EXPECT_EQ(answer, (nlohmann::json{{"n", 1}})) << "the answer ran before a frame";
    game.frame();
    EXPECT_EQ(answer, (nlohmann::json{{"n", 2}}));
}

TEST(SimEvents, RestartDropsCallbacksOfTheOldRunAndKeepsSettings) {
    SimGame game;
    auto& p = game.platform();
    p.http.setAutoComplete(false);
    int oldRunCalls = 0;
    p.socket.on("resLogin", [&](const nlohmann::json&) { ++oldRunCalls; });
    p.ads.setListener([&](const platform::AdNotice&) { ++oldRunCalls; });
    p.http.get("http://cfg/list", [&](platform::HttpResult) { ++oldRunCalls; });
    p.social.init([&] { ++oldRunCalls; }, nullptr);
    p.socket.deliver("resLogin", {});
    p.settings.setString("UserName", "u-1");

    game.restart();
    p.socket.deliver("resLogin", {});
    p.ads.notify(AdKind::Banner, AdEvent::Loaded, "b");
    game.advance(0.1);

    EXPECT_EQ(oldRunCalls, 0);
    EXPECT_EQ(p.http.pendingCount(), 0u);
    EXPECT_EQ(p.settings.getString("UserName"), "u-1");
}

}  // namespace
}  // namespace kw::sim
