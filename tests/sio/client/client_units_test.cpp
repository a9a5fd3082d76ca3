// The client's pure parts: server addresses and reconnection delays.

#include <gtest/gtest.h>

#include "../../../sio/src/client/backoff.hpp"
#include "../../../sio/src/client/url.hpp"

namespace {

using namespace std::chrono_literals;
using sio::client_detail::Backoff;
using sio::client_detail::engineTarget;
using sio::client_detail::hostHeader;
using sio::client_detail::parseServerUrl;

// The defaults let a row for a rejected address stop after `ok`.
struct UrlCase {
    const char* url;
    bool ok;
    bool secure = false;
    const char* host = "";
    uint16_t port = 0;
    const char* path = "";
    const char* query = "";
    const char* hostHeader = "";
};

TEST(ServerUrl, ParsesWhatTheClientAccepts) {
    const UrlCase cases[] = {
        {"http://example.com", true, false, "example.com", 80, "/", "", "example.com"},
        {"ws://Example.COM:8080/game?room=1&x=2#frag", true, false, "example.com", 8080, "/game",
         "room=1&x=2", "example.com:8080"},
        {"https://127.0.0.1:443/", true, true, "127.0.0.1", 443, "/", "", "127.0.0.1"},
        {"wss://[::1]:9000?k=v", true, true, "::1", 9000, "/", "k=v", "[::1]:9000"},
        {"WSS://host", true, true, "host", 443, "/", "", "host"},
        {"ftp://host", false},
        {"host:80", false},
        {"http://", false},
        {"http://host:0", false},
        {"http://host:65536", false},
        {"http://host:12ab", false},
        {"http://host:", false},
        {"http://user:pw@host", false},
        {"http://[::1", false},
        {"http://ho st/", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        std::string error;
        auto url = parseServerUrl(c.url, error);
        // Fatal on a mismatch, because the lines below would otherwise read an empty optional.
        ASSERT_EQ(url.has_value(), c.ok) << error;
        if (!c.ok) {
            // A rejected address must come with a reason that can be shown to the user.
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(url->secure, c.secure);
        EXPECT_EQ(url->host, c.host);
        EXPECT_EQ(url->port, c.port);
        EXPECT_EQ(url->path, c.path);
        EXPECT_EQ(url->query, c.query);
        EXPECT_EQ(hostHeader(*url), c.hostHeader);
    }
}

TEST(ServerUrl, EngineTargetsCarryTheUserQueryAfterTheProtocolParameters) {
    EXPECT_EQ(engineTarget("/socket.io/", "EIO=4&transport=websocket", ""),
              "/socket.io/?EIO=4&transport=websocket");
    // The missing slashes are put around "socket.io", and the user's query is joined with "&".
    // With an empty query, as above, no "&" is left at the end.
    EXPECT_EQ(engineTarget("socket.io", "EIO=4&transport=polling", "room=1"),
              "/socket.io/?EIO=4&transport=polling&room=1");
}

TEST(Backoff, DoublesUpToTheCapAndRestartsAfterReset) {
    // A factor of 0 means no jitter, so the source of random numbers may be empty. The delays
    // double from 100 ms, and the fifth, which would be 1600, is held at 1000.
    Backoff b(100ms, 1000ms, 0.0, nullptr);
    std::vector<std::chrono::milliseconds> got;
    for (int i = 0; i < 6; ++i) got.push_back(b.next());
    EXPECT_EQ(got,
              (std::vector<std::chrono::milliseconds>{100ms, 200ms, 400ms, 800ms, 1000ms, 1000ms}));
    // Attempts go on being counted after the delay has reached the cap.
    EXPECT_EQ(b.attempts(), 6);
    b.reset();
    EXPECT_EQ(b.next(), 100ms);
}

TEST(Backoff, JitterSpreadsByTheFactorWithinTheCap) {
    struct Case {
        double random;
        int attemptsBefore;
        std::chrono::milliseconds expected;
    };
    // The delay is base * 2^attempts, capped, then multiplied by 1 + factor * (2 * random - 1),
    // and capped again. For 0.999 that is 1000 * (1 + 0.5 * 0.998) = 1499, within the tolerance of
    // 1 ms. In the last row 8000 is cut to 5000, spread to 7500 and cut to 5000 again.
    const Case cases[] = {
        {0.0, 0, 500ms},     // the shortest: base * (1 - factor)
        {0.5, 0, 1000ms},    // the middle: no change
        {0.999, 0, 1500ms},  // the longest: base * (1 + factor), rounded
        {0.0, 2, 2000ms},    // 4000 shortened by half
        {1.0, 3, 5000ms},    // 8000 capped before and after the spread
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.random);
        Backoff b(1000ms, 5000ms, 0.5, [r = c.random] { return r; });
        // Moves the backoff to the attempt under test; these delays are thrown away.
        for (int i = 0; i < c.attemptsBefore; ++i) b.next();
        EXPECT_NEAR(static_cast<double>(b.next().count()), static_cast<double>(c.expected.count()),
                    1.0);
    }
}

TEST(Backoff, SurvivesAVeryLongOutage) {
    // A random value of 0.75 lengthens the delay by a quarter, so at the cap 5000 becomes 6250 and
    // has to be cut back each time.
    Backoff b(1000ms, 5000ms, 0.5, [] { return 0.75; });
    for (int i = 0; i < 100000; ++i) {
        auto d = b.next();
        // Doubling 1000 without a bound would pass the range of a signed 64-bit count at the 54th
        // step, and a negative delay would be one sign of that.
        ASSERT_GE(d.count(), 0);
        ASSERT_LE(d, 5000ms);
    }
}

}  // namespace
