#pragma once
// A token bucket: `burst` requests at once, refilled at `perSecond`. Time is passed in, so
// tests drive it with virtual time.
#include <algorithm>
#include <chrono>

namespace kw::server {

class TokenBucket {
  public:
    using Clock = std::chrono::steady_clock;

    TokenBucket(double burst, double perSecond, Clock::time_point now)
        : burst_(burst), perSecond_(perSecond), tokens_(burst), last_(now) {}

    bool take(Clock::time_point now) {
        if (now > last_) {
            const double elapsed = std::chrono::duration<double>(now - last_).count();
            tokens_ = std::min(burst_, tokens_ + elapsed * perSecond_);
            last_ = now;
        }
        if (tokens_ < 1.0) return false;
        tokens_ -= 1.0;
        return true;
    }

  private:
    double burst_;
    double perSecond_;
    double tokens_;
    Clock::time_point last_;
};

}  // namespace kw::server
