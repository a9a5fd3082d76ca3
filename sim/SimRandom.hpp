#pragma once
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <random>

#include "game/platform/Device.hpp"

namespace kw::sim {

// Pseudo-random numbers from a seeded std::mt19937 (seed 1 by default), so a run is
// repeatable. Scripted values take precedence: an integer draw takes the next scripted
// integer, a real draw the next scripted real, before the generator is asked. A
// scripted value outside the asked range throws SimFailure (the game could never get
// it). An empty integer range gives its lower end and takes nothing from the script.
class SimRandom : public platform::Random {
  public:
    explicit SimRandom(std::uint32_t seed = 1) : engine_(seed) {}

    int range(int minInclusive, int maxExclusive) override;
    float range(float minInclusive, float maxInclusive) override;

    void seed(std::uint32_t seed) { engine_.seed(seed); }
    void queueInts(std::initializer_list<int> values) { ints_.insert(ints_.end(), values); }
    void queueFloats(std::initializer_list<float> values) { floats_.insert(floats_.end(), values); }
    std::size_t scriptedInts() const { return ints_.size(); }
    std::size_t scriptedFloats() const { return floats_.size(); }
    int draws() const { return draws_; }

  private:
    std::mt19937 engine_;
    std::deque<int> ints_;
    std::deque<float> floats_;
    int draws_ = 0;
};

}  // namespace kw::sim
