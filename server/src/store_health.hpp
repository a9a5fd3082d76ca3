#pragma once
// The health of the store as /healthz tells it: a write probe (one row changed and committed,
// so a disk that refuses writes or a database that does not answer shows), run on a thread of
// its own, never on the workers a stuck database may hold. Every check is answered within the
// timeout: with the probe's result, or as timed out while the probe still waits.
#include "server/src/store/store.hpp"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kw::server {

struct StoreHealthResult {
    enum class State { ok, failed, timedOut };
    State state = State::ok;
    std::string error;  // the store's error kind ("io", "busy", ...) when it failed
};

class StoreHealth {
  public:
    using Done = std::function<void(const StoreHealthResult&)>;

    StoreHealth(db::Store& store, std::chrono::milliseconds timeout);
    ~StoreHealth();

    // Probes the store and calls `done` once, on one of this object's threads, within the
    // timeout. Checks that come while a probe runs take its result.
    void check(Done done);

    // Answers no more checks; once it returns, no `done` runs any more. Checks made since are
    // never answered (the transport that carries them is stopping).
    void stop();

    // The write the probe makes: the counter of the one row of health_probe goes up.
    static void probe(db::Store& store);

  private:
    struct Waiter {
        std::chrono::steady_clock::time_point deadline;
        Done done;
    };
    void probeLoop();
    void deadlineLoop();

    db::Store& store_;
    const std::chrono::milliseconds timeout_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<std::shared_ptr<Waiter>> waiting_;
    bool probing_ = false;
    bool stopping_ = false;
    bool lastOk_ = true;
    std::thread prober_;
    std::thread timer_;
};

}  // namespace kw::server
