#pragma once
#include <atomic>
#include <functional>
#include <memory>

#include "game/platform/EventQueue.hpp"

namespace kw::desktop {

// Hands work from any thread to the frame loop through the game's EventQueue, and drops
// work that belongs to a World that has since been replaced by a restart: a completion
// never reaches the controllers of an earlier run.
class FrameQueue {
  public:
    FrameQueue() : generation_(std::make_shared<std::atomic<unsigned>>(0)) {}

    platform::EventQueue& events() { return events_; }

    // Safe from any thread.
    void post(std::function<void()> work) {
        const unsigned gen = generation_->load();
        events_.post([generation = generation_, gen, work = std::move(work)] {
            if (generation->load() == gen) work();
        });
    }

    // Called when a new World starts: work posted before is dropped.
    void newWorld() { generation_->fetch_add(1); }

  private:
    platform::EventQueue events_;
    std::shared_ptr<std::atomic<unsigned>> generation_;
};

}  // namespace kw::desktop
