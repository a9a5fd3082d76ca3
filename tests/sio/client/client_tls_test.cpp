// The sio client over TLS against the official socket.io server on node's https.

#include <gtest/gtest.h>

#include "client/frame_loop.hpp"
#include "client/node_peer.hpp"
#include "client/recorder.hpp"
#include "client/temp_dir.hpp"
#include "client/test_certs.hpp"
#include "sio/client.hpp"

namespace {

using namespace std::chrono_literals;
using sio::Json;

struct TlsCase {
    const char* name;
    // Whether the client is told to trust the authority that signed the peer's certificate.
    bool giveCa;
    const char* host;
    bool websocketOnly;
    // The expected outcome, which picks the branch at the end of the test.
    bool connects;
};

void PrintTo(const TlsCase& c, std::ostream* os) {
    *os << c.name;
}

class ClientTls : public ::testing::TestWithParam<TlsCase> {
  protected:
    // A skip in SetUp() also keeps the test body from running, so no peer is started where node's
    // packages are not installed.
    void SetUp() override {
        if (!sio_test::interopAvailable())
            GTEST_SKIP() << "tests/interop/node_modules is absent (run npm ci in tests/interop)";
    }
};

// Each failing case differs from a passing one in a single setting: the third is the first without
// the authority's file, and the fourth is the second with another host name. The failure can
// therefore be put down to that setting.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClientTls,
    ::testing::Values(TlsCase{"TrustedCaOverPollingAndUpgrade", true, "127.0.0.1", false, true},
                      TlsCase{"TrustedCaOverWebSocket", true, "127.0.0.1", true, true},
                      TlsCase{"SystemStoreDoesNotKnowTheCa", false, "127.0.0.1", false, false},
                      TlsCase{"NameNotInTheCertificate", true, "localhost", true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(ClientTls, ConnectsOnlyToAServerItCanVerify) {
    const TlsCase& c = GetParam();
    // Declared first and so destroyed last: the certificate files outlive both the peer and the
    // client that use them.
    sio_test::TempDir dir;
    auto certs = sio_test::makeTestCertificates(dir.path());
    sio_test::NodePeer peer(
        {"--tls-cert", certs.certFile.string(), "--tls-key", certs.keyFile.string()});
    sio_test::FrameLoop loop;
    sio::ClientOptions options;
    options.url = std::string(c.websocketOnly ? "wss://" : "https://") + c.host + ":" +
                  std::to_string(peer.port());
    options.websocketOnly = c.websocketOnly;
    // One attempt is enough, and a refused certificate then gives one error rather than a series
    // of retries.
    options.reconnection = false;
    if (c.giveCa) options.caFile = certs.caFile.string();
    options.post = loop.poster();
    sio::Client client(options);
    sio_test::Recorder rec;
    rec.attach(client, {"welcome", "upgraded", "echo"});
    client.connect();

    if (c.connects) {
        ASSERT_TRUE(loop.runUntil([&] { return rec.count("welcome") == 1; }))
            << (rec.errors.empty() ? "" : rec.errors[0]);
        // A client that began with a WebSocket has nothing to upgrade, so waiting for this event
        // would run into the timeout.
        if (!c.websocketOnly) {
            ASSERT_TRUE(loop.runUntil([&] { return rec.count("upgraded") == 1; }));
        }
        // Text and binary in one event check that both kinds of message pass through the encrypted
        // connection unchanged.
        client.emit("echo", Json::array({"over tls", Json::binary({1, 2, 3})}));
        ASSERT_TRUE(loop.runUntil([&] { return rec.count("echo") == 1; }));
        EXPECT_EQ(rec.argsOf("echo")[0], Json::array({"over tls", Json::binary({1, 2, 3})}));
        EXPECT_TRUE(rec.errors.empty());
    } else {
        ASSERT_TRUE(loop.runUntil([&] { return !rec.errors.empty(); }));
        // OpenSSL's wording for a rejected certificate, be it for an unknown issuer or a wrong
        // name. Looking for it keeps an unrelated failure, such as a refused connection, from
        // passing as success.
        EXPECT_NE(rec.errors[0].find("certificate verify failed"), std::string::npos)
            << rec.errors[0];
        EXPECT_EQ(rec.connects, 0);
        EXPECT_EQ(rec.count("welcome"), 0u);
    }
}

// The file is read in the constructor, so the mistake shows before connect(). Nothing has to
// listen on the port, as no connection is tried.
TEST(ClientTlsSetup, RejectsACaFileThatCannotBeRead) {
    sio::ClientOptions options;
    options.url = "https://127.0.0.1:1";
    options.caFile = "/nonexistent/ca.pem";
    EXPECT_THROW(sio::Client client(options), std::runtime_error);
}

}  // namespace
