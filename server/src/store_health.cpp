#include "server/src/store_health.hpp"

#include "server/src/log.hpp"

#include <algorithm>

namespace kw::server {

StoreHealth::StoreHealth(db::Store& store, std::chrono::milliseconds timeout)
    : store_(store), timeout_(timeout) {
    prober_ = std::thread([this] { probeLoop(); });
    timer_ = std::thread([this] { deadlineLoop(); });
}

StoreHealth::~StoreHealth() {
    stop();
}

void StoreHealth::stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        waiting_.clear();  // the transport that would carry their answers is stopping
    }
    wake_.notify_all();
    if (timer_.joinable()) timer_.join();
    if (prober_.joinable()) prober_.join();
}

void StoreHealth::probe(db::Store& store) {
    // A changed value: SQLite writes nothing for a row rewritten with the same bytes, so such
    // a probe passes on a disk that refuses writes.
    store.transact(
        [](db::Tx& tx) { tx.exec("UPDATE health_probe SET probes = probes + 1 WHERE id = 1"); });
}

void StoreHealth::check(Done done) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        waiting_.push_back(std::make_shared<Waiter>(
            Waiter{std::chrono::steady_clock::now() + timeout_, std::move(done)}));
    }
    wake_.notify_all();
}

void StoreHealth::probeLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || !waiting_.empty(); });
        if (stopping_) return;
        probing_ = true;
        lock.unlock();
        StoreHealthResult result;
        std::string detail;
        try {
            probe(store_);
        } catch (const db::DbError& e) {
            result = {StoreHealthResult::State::failed, std::string(db::errorKindName(e.kind))};
            detail = e.what();
        } catch (const std::exception& e) {
            result = {StoreHealthResult::State::failed, "other"};
            detail = e.what();
        }
        lock.lock();
        probing_ = false;
        // Every check still waiting takes this result, also those that came while it ran.
        std::vector<std::shared_ptr<Waiter>> answered;
        answered.swap(waiting_);
        const bool ok = result.state == StoreHealthResult::State::ok;
        const bool changed = ok != lastOk_;
        lastOk_ = ok;
        lock.unlock();
        wake_.notify_all();
        // The state is logged when it changes, not on every check of a load balancer.
        if (changed && !ok)
            Log::error("store unavailable", {{"error", result.error}, {"detail", detail}});
        else if (changed)
            Log::info("store available again");
        for (const auto& w : answered) w->done(result);
        lock.lock();
    }
}

void StoreHealth::deadlineLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        if (stopping_) return;
        if (waiting_.empty()) {
            wake_.wait(lock);
            continue;
        }
        auto earliest = waiting_.front()->deadline;
        for (const auto& w : waiting_) earliest = std::min(earliest, w->deadline);
        wake_.wait_until(lock, earliest);
        if (stopping_) return;
        const auto now = std::chrono::steady_clock::now();
        std::vector<std::shared_ptr<Waiter>> late;
        auto keep = std::partition(waiting_.begin(), waiting_.end(),
                                   [&](const auto& w) { return w->deadline > now; });
        late.assign(keep, waiting_.end());
        waiting_.erase(keep, waiting_.end());
        if (late.empty()) continue;
        const bool changed = lastOk_;
        lastOk_ = false;
        lock.unlock();
        if (changed)
            Log::error("store unavailable",
                       {{"error", "timeout"},
                        {"detail", "the health probe took longer than " +
                                       std::to_string(timeout_.count()) + " ms"}});
        for (const auto& w : late) w->done({StoreHealthResult::State::timedOut, "timeout"});
        lock.lock();
    }
}

}  // namespace kw::server
