// Starting and stopping the sio client at awkward moments: no hang, no crash, no thread left
// behind, no callback after close().

#include <gtest/gtest.h>

#include <atomic>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <filesystem>
#include <memory>
#include <thread>

#include "client/frame_loop.hpp"
#include "client/node_peer.hpp"
#include "client/recorder.hpp"
#include "sio/client.hpp"

namespace {

using namespace std::chrono_literals;
using boost::asio::ip::tcp;

// Linux lists one entry per live thread under /proc/self/task, so the number of entries is the
// number of threads, the caller's included.
std::size_t threadCount() {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/task"))
        ++n;
    return n;
}

// Waits (bounded) for the process to be back at `expected` threads.
bool threadsBackTo(std::size_t expected) {
    // The steady clock keeps the limit at 20 s even if the system time is changed meanwhile.
    // Running out of time returns false, so a leaked thread fails the test and does not hang it.
    auto deadline = std::chrono::steady_clock::now() + 20s;
    while (threadCount() != expected) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::yield();
    }
    return true;
}

// A port on which nothing listens: every connection attempt is refused.
uint16_t refusedPort() {
    // Port 0 lets the kernel pick a free port. The acceptor closes when the function returns, so
    // the number handed back is that of a port which has just stopped listening.
    boost::asio::io_context ioc;
    tcp::acceptor a(ioc, tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), 0));
    return a.local_endpoint().port();
}

enum class Moment { RightAfterConnect, WhileTheServerSaysNothing, WhileWaitingToReconnect };

struct LifecycleCase {
    // Becomes the last part of the test's name, so it has to be unique among the cases and made of
    // characters gtest accepts there.
    const char* name;
    Moment moment;
};

// gtest finds this by argument-dependent lookup and prints the name in failure messages in place
// of the raw bytes of the struct.
void PrintTo(const LifecycleCase& c, std::ostream* os) {
    *os << c.name;
}

class ClientLifecycle : public ::testing::TestWithParam<LifecycleCase> {};

INSTANTIATE_TEST_SUITE_P(
    Moments, ClientLifecycle,
    ::testing::Values(LifecycleCase{"RightAfterConnect", Moment::RightAfterConnect},
                      LifecycleCase{"WhileTheServerSaysNothing", Moment::WhileTheServerSaysNothing},
                      LifecycleCase{"WhileWaitingToReconnect", Moment::WhileWaitingToReconnect}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(ClientLifecycle, DestroyingTheClientStopsEverything) {
    // A listener that never answers: the TCP handshake completes, then silence.
    boost::asio::io_context ioc;
    // The kernel completes connections for a listening socket by itself, so a client can connect
    // here even before accept() is called.
    tcp::acceptor silent(ioc, tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), 0));
    // Counted after the listener exists and before the client does, so any difference at the end
    // comes from what follows. The recorder and the loop are declared outside the inner block
    // because queued callbacks still refer to them after the client is gone.
    const std::size_t before = threadCount();
    sio_test::FrameLoop loop;
    sio_test::Recorder rec;
    {
        sio::ClientOptions options;
        options.post = loop.poster();
        options.reconnectionDelay = 30s;  // the attempt after the first is never reached
        options.reconnectionDelayMax = 30s;
        uint16_t port = GetParam().moment == Moment::WhileWaitingToReconnect
                            ? refusedPort()
                            : silent.local_endpoint().port();
        options.url = "http://127.0.0.1:" + std::to_string(port);
        sio::Client client(options);
        rec.attach(client, {"echo"});
        // Nothing is connected yet, so the client is destroyed with an event still waiting to be
        // sent, which must not hold up the shutdown.
        client.emit("echo", sio::Json::array({1}));
        client.connect();
        // Declared outside the branch that fills it: a socket local to that branch would close the
        // connection at once, and the client would see a hang-up where the case needs silence.
        tcp::socket held(ioc);
        if (GetParam().moment == Moment::WhileWaitingToReconnect) {
            // The reported error shows that the first attempt has failed, which leaves the client
            // in its 30 s delay when the block ends.
            ASSERT_TRUE(loop.runUntil([&] { return !rec.errors.empty(); }));
        } else if (GetParam().moment == Moment::WhileTheServerSaysNothing) {
            silent.accept(held);  // the client is now waiting for the handshake's answer
        }
    }
    // Compared at once, without the polling of threadsBackTo(): the destructor must have joined
    // its thread before it returned.
    EXPECT_EQ(threadCount(), before);
    // What was queued before the end is not delivered any more.
    const std::size_t errors = rec.errors.size();
    // Callbacks posted before the destruction may still be in the queue. Running them now must
    // leave the recorder as it was.
    loop.drain();
    EXPECT_EQ(rec.errors.size(), errors);
    EXPECT_EQ(rec.connects, 0);
}

TEST(ClientLifecycleOnItsThread, CanBeDestroyedFromItsOwnCallback) {
    const std::size_t before = threadCount();
    // Atomic because the callback writes these on the network thread while the test reads them on
    // its own.
    std::atomic<bool> destroyed{false};
    std::atomic<int> callbacksAfter{0};
    {
        sio::ClientOptions options;  // no post: callbacks run on the network thread
        options.url = "http://127.0.0.1:" + std::to_string(refusedPort());
        // With so short a delay, a client that survived its destruction would soon fail again and
        // be counted in callbacksAfter.
        options.reconnectionDelay = 1ms;
        options.reconnectionDelayMax = 1ms;
        // The callback needs a handle through which it can delete the client, and the test needs
        // one to start it. The shared_ptr gives both the same unique_ptr and keeps that alive
        // until the last of them is gone.
        auto client =
            std::make_shared<std::unique_ptr<sio::Client>>(std::make_unique<sio::Client>(options));
        (*client)->onError([client, &destroyed, &callbacksAfter](const std::string&) {
            if (destroyed) {
                ++callbacksAfter;
                return;
            }
            // Set before the deletion, so that a callback arriving while the destructor runs
            // already counts as one too many.
            destroyed = true;
            // The arrow goes through the shared_ptr to the unique_ptr inside, so this deletes the
            // client itself while its own callback is still on the stack.
            client->reset();
        });
        (*client)->connect();
        auto deadline = std::chrono::steady_clock::now() + 20s;
        while (!destroyed && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
        ASSERT_TRUE(destroyed);
    }
    // The network thread ran the destructor and cannot join itself, so it may still be finishing
    // here. That is why this check polls, and why the callbacks are counted after it: by then no
    // thread is left to make another.
    EXPECT_TRUE(threadsBackTo(before));
    EXPECT_EQ(callbacksAfter, 0);
}

TEST(ClientLifecycleConnected, CloseIsCleanAndFinal) {
    if (!sio_test::interopAvailable())
        GTEST_SKIP() << "tests/interop/node_modules is absent (run npm ci in tests/interop)";
    sio_test::NodePeer peer({});
    const std::size_t before = threadCount();
    sio_test::FrameLoop loop;
    sio_test::Recorder rec;
    sio::ClientOptions options;
    options.url = "http://127.0.0.1:" + std::to_string(peer.port());
    options.post = loop.poster();
    sio::Client client(options);
    rec.attach(client, {"echo", "upgraded"});
    client.connect();
    // Waits for the peer's event, so that close() meets a connection that has already carried
    // traffic.
    ASSERT_TRUE(loop.runUntil([&] { return rec.count("upgraded") == 1; }));
    client.close();
    EXPECT_FALSE(client.connected());
    // As with the destructor, close() must have ended its thread by the time it returns.
    EXPECT_EQ(threadCount(), before);
    // A closed client stays closed: the emit is dropped, connect() starts nothing and a second
    // close() does no harm. The drain then runs whatever was posted, and the checks show that no
    // echo came of it.
    client.emit("echo", sio::Json::array({"after close"}));
    client.connect();
    client.close();
    loop.drain();
    EXPECT_EQ(rec.count("echo"), 0u);
    // A close asked for by the program itself is not reported as a disconnect.
    EXPECT_TRUE(rec.disconnects.empty());
}

}  // namespace
