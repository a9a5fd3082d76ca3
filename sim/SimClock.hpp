#pragma once

namespace kw::sim {

// Virtual time of the simulated platform, in unscaled seconds since it was created.
// The frame loop of SimGame advances it; nothing advances it by itself.
class SimClock {
  public:
    double now() const { return now_; }
    void advance(double seconds) {
        if (seconds > 0) now_ += seconds;
    }

  private:
    double now_ = 0;
};

// The time a fake stamps on what it records: the clock's when hooked, otherwise 0.
inline double timeOf(const SimClock* clock) {
    return clock ? clock->now() : 0;
}

}  // namespace kw::sim
