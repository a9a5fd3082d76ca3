#pragma once
#include <deque>
#include <functional>
#include <mutex>

namespace kw::platform {

// Thread-safe hand-over from platform threads (network, ads, sign-in callbacks)
// to the frame loop. Posted work runs at the start of the next frame, in order.
class EventQueue {
  public:
    using Work = std::function<void()>;

    void post(Work work) {
        std::lock_guard lock(mutex_);
        pending_.push_back(std::move(work));
    }

    // Runs everything posted so far; work posted while draining waits for the next frame.
    void drain() {
        std::deque<Work> batch;
        {
            std::lock_guard lock(mutex_);
            batch.swap(pending_);
        }
        for (auto& work : batch) work();
    }

    bool empty() const {
        std::lock_guard lock(mutex_);
        return pending_.empty();
    }

  private:
    mutable std::mutex mutex_;
    std::deque<Work> pending_;
};

}  // namespace kw::platform
