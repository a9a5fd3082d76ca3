#include "backoff.hpp"

#include <algorithm>
#include <cmath>

namespace sio::client_detail {

Backoff::Backoff(std::chrono::milliseconds base, std::chrono::milliseconds max,
                 double randomizationFactor, std::function<double()> random)
    : base_(std::max(base, std::chrono::milliseconds(0))),
      max_(std::max(max, base_)),
      factor_(std::clamp(randomizationFactor, 0.0, 1.0)),
      random_(std::move(random)) {}

std::chrono::milliseconds Backoff::next() {
    // Doubling stops growing once the cap is reached, so a long outage cannot overflow.
    double ms = static_cast<double>(base_.count());
    double cap = static_cast<double>(max_.count());
    for (int i = 0; i < attempts_ && ms < cap; ++i) ms *= 2;
    ++attempts_;
    if (factor_ > 0 && random_) {
        double r = std::clamp(random_(), 0.0, 1.0);
        // r in [0, 0.5) shortens the delay, [0.5, 1) lengthens it, by up to factor of itself.
        double spread = (r * 2.0 - 1.0) * factor_;
        ms += ms * spread;
    }
    ms = std::clamp(ms, 0.0, cap);
    return std::chrono::milliseconds(static_cast<long long>(std::llround(ms)));
}

}  // namespace sio::client_detail
