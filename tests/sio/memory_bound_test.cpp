// The server's memory under attack: sio-echo-server with the library's own heartbeat and
// limits, an attacker beside a healthy client. The server's resident memory (VmHWM, its peak)
// stays within a bound over what it used before the attack, and the healthy client gets an
// answer after every step of it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "attack.hpp"
#include "child_process.hpp"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

struct Case {
    const char* name;
    sio::attack::Kind kind;
    int steps;
    int connections;
    long boundMiB;  // growth of the server's peak resident memory allowed
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// What the attacks would reach unbounded is several times the bound; the attack stops once
// the server grew past twice the bound, so that a server without the limits fails the test
// without taking the machine's memory.
const Case kCases[] = {
    // 64 attachments of 600 kB claimed per packet, 4 connections at a time: without a limit
    // each step adds 600 kB (120 MB in all).
    {"AttachmentsWebSocket", sio::attack::Kind::AttachmentsWebSocket, 200, 4, 48},
    {"AttachmentsPolling", sio::attack::Kind::AttachmentsPolling, 200, 4, 48},
    // 32 handshakes with a 12 kB header per step from each of 8 addresses: 256 sessions a
    // step, each keeping its headers (about 16 kB) for 45 s without a limit.
    {"HandshakeFlood", sio::attack::Kind::HandshakeFlood, 60, 8, 48},
    // 37,449 pings a step (256 KiB) from clients that never read.
    {"NeverReadsWebSocket", sio::attack::Kind::NeverReadsWebSocket, 120, 2, 64},
    // 10,000 pings a step (one request body).
    {"NeverReadsPolling", sio::attack::Kind::NeverReadsPolling, 400, 2, 64},
};

class MemoryBound : public ::testing::TestWithParam<Case> {};

TEST_P(MemoryBound, StaysBoundedWhileAHealthyClientIsServed) {
    const Case& c = GetParam();
    // The sanitizer's allocator pads every block, and keeps freed memory aside (256 MB by
    // default): a small quarantine for the server measured.
    const long bound = (kSanitized ? 2 : 1) * c.boundMiB * 1024;
    if (kSanitized) {
        const char* given = std::getenv("ASAN_OPTIONS");
        const std::string options = std::string(given ? given : "") +
                                    ":quarantine_size_mb=4:thread_local_quarantine_size_kb=64";
        setenv("ASAN_OPTIONS", options.c_str(), 1);
    }
    peer::ChildProcess server({KW_BINARY_DIR "/bin/sio-echo-server", "--mode", "socketio", "--port",
                               "0", "--bind", "127.0.0.1", "--threads", "2", "--option",
                               "pingInterval=25000", "--option", "pingTimeout=20000", "--option",
                               "connectTimeout=45000"});
    const auto line = server.readLine(std::chrono::seconds(15));
    ASSERT_TRUE(line && line->rfind("listening on ", 0) == 0) << server.output();

    sio::attack::Settings settings;
    settings.kind = c.kind;
    settings.port = static_cast<std::uint16_t>(std::stoi(line->substr(13)));
    settings.serverPid = server.pid();
    settings.steps = c.steps;
    settings.connections = c.connections;
    settings.stopGrowthKiB = 2 * bound;
    const auto report = sio::attack::run(settings);
    const std::string json = sio::attack::toJson(settings, report);
    ASSERT_TRUE(report.error.empty()) << json;

    EXPECT_FALSE(report.stoppedEarly) << json;
    EXPECT_LT(report.hwmKiB - report.baselineRssKiB, bound) << json;
    EXPECT_EQ(report.roundTrips, report.steps) << json;
    EXPECT_EQ(report.roundTripFailures, 0) << json;
    // The attack did reach the server.
    EXPECT_GT(report.attackerConnections, 0) << json;
    server.terminate();
    EXPECT_EQ(server.wait(std::chrono::seconds(20)), 0) << server.output();
}

INSTANTIATE_TEST_SUITE_P(Attacks, MemoryBound, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
