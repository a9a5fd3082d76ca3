#pragma once
#include <cstdint>
#include <functional>

#include "game/platform/EventQueue.hpp"

namespace kw::sim {

// How the fakes hand their notices to the frame loop: through the game's EventQueue,
// so they run at the start of the next frame, in the order they were raised. Work
// posted for an earlier run of the game (before a restart) is dropped, because the
// objects it calls back into are gone.
class SimEvents {
  public:
    explicit SimEvents(platform::EventQueue& queue) : queue_(queue) {}

    void post(std::function<void()> work);
    // Starts a new run: everything posted so far and not yet run is dropped.
    void newRun() { ++run_; }
    std::uint64_t run() const { return run_; }
    platform::EventQueue& queue() const { return queue_; }

  private:
    platform::EventQueue& queue_;
    std::uint64_t run_ = 0;
};

}  // namespace kw::sim
