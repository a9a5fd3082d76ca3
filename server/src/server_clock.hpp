#pragma once
// The server's clock for rules that depend on time (how fast a climb can pay, how many climbs
// an hour). It reads the system's time until a development server moves it ("reqDevClock"):
// from then on it stands still and only moves when it is moved, so that a test plays a
// climb's time exactly, without waiting for it.
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>

namespace kw::server {

class ServerClock {
  public:
    using time_point = std::chrono::system_clock::time_point;

    time_point now() const {
        std::lock_guard lock(mutex_);
        return held_ ? *held_ : std::chrono::system_clock::now();
    }
    // Stops the clock where it stands (the first time) and moves it forward by `by`
    // (development servers and tests only). Returns the time it shows now.
    time_point advance(std::chrono::milliseconds by) {
        std::lock_guard lock(mutex_);
        if (!held_) held_ = std::chrono::system_clock::now();
        *held_ += by;
        return *held_;
    }

  private:
    mutable std::mutex mutex_;
    std::optional<time_point> held_;
};

// The clock of a server that nothing moves: the system's time.
ServerClock& systemClock();

}  // namespace kw::server
