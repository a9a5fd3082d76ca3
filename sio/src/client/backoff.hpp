#pragma once

#include <chrono>
#include <functional>

namespace sio::client_detail {

// Reconnection delays: exponential from `base`, capped at `max`, each spread by
// +/- `randomizationFactor` of itself. The random source returns values in [0, 1).
class Backoff {
  public:
    Backoff(std::chrono::milliseconds base, std::chrono::milliseconds max,
            double randomizationFactor, std::function<double()> random);

    // The delay before the next attempt; counts the attempt.
    std::chrono::milliseconds next();
    int attempts() const { return attempts_; }
    void reset() { attempts_ = 0; }

  private:
    std::chrono::milliseconds base_;
    std::chrono::milliseconds max_;
    double factor_;
    std::function<double()> random_;
    int attempts_ = 0;
};

}  // namespace sio::client_detail
