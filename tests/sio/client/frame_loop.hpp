#pragma once

// Stands in for the game's frame loop: the client posts callbacks here and the test runs
// them while it waits for what it expects.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace sio_test {

class FrameLoop {
  public:
    std::function<void(std::function<void()>)> poster() {
        return [this](std::function<void()> fn) {
            std::lock_guard lock(mu_);
            queue_.push_back(std::move(fn));
            cv_.notify_one();
        };
    }

    // Runs posted callbacks until `done` holds or the timeout passes; returns `done()`.
    bool runUntil(const std::function<bool()>& done,
                  std::chrono::milliseconds timeout = std::chrono::seconds(30)) {
        auto deadline = std::chrono::steady_clock::now() + timeout;
        while (!done()) {
            std::unique_lock lock(mu_);
            if (!cv_.wait_until(lock, deadline, [this] { return !queue_.empty(); })) return done();
            auto fn = std::move(queue_.front());
            queue_.pop_front();
            lock.unlock();
            fn();
        }
        return true;
    }

    // Runs what is queued now, without waiting for more.
    void drain() {
        std::deque<std::function<void()>> now;
        {
            std::lock_guard lock(mu_);
            now.swap(queue_);
        }
        for (auto& fn : now) fn();
    }

  private:
    std::mutex mu_;
    std::condition_variable cv_;
    std::deque<std::function<void()>> queue_;
};

}  // namespace sio_test
