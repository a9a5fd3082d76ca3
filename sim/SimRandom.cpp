/*
 * Answers integer and real draws from two separate scripts first, and from the seeded generator
 * once the matching script is empty.
 */
#include "sim/SimRandom.hpp"

#include <cmath>
#include <limits>
#include <string>

#include "sim/SimFailure.hpp"

namespace kw::sim {

int SimRandom::range(int minInclusive, int maxExclusive) {
    ++draws_;
    // Checked before the script, so an empty range such as [3, 3) returns 3 and leaves the next
    // scripted value in place, though the draw is counted.
    if (maxExclusive <= minInclusive) return minInclusive;
    if (!ints_.empty()) {
        const int v = ints_.front();
        ints_.pop_front();
        if (v < minInclusive || v >= maxExclusive)
            throw SimFailure("scripted random integer " + std::to_string(v) + " is outside [" +
                             std::to_string(minInclusive) + ", " + std::to_string(maxExclusive) +
                             ")");
        return v;
    }
    // The distribution includes both ends, hence the minus one: range(0, 3) yields 0, 1 or 2.
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(engine_);
}

float SimRandom::range(float minInclusive, float maxInclusive) {
    ++draws_;
    if (!floats_.empty()) {
        const float v = floats_.front();
        floats_.pop_front();
        // A scripted value is accepted with the bounds in either order. An unscripted draw with
        // reversed bounds returns minInclusive.
        const float lo = std::min(minInclusive, maxInclusive);
        const float hi = std::max(minInclusive, maxInclusive);
        // Written as a negation so that a NaN also fails.
        if (!(v >= lo && v <= hi))
            throw SimFailure("scripted random real " + std::to_string(v) + " is outside [" +
                             std::to_string(lo) + ", " + std::to_string(hi) + "]");
        return v;
    }
    if (!(maxInclusive > minInclusive)) return minInclusive;
    // Both ends included.
    const float upper = std::nextafter(maxInclusive, std::numeric_limits<float>::infinity());
    const float v = std::uniform_real_distribution<float>(minInclusive, upper)(engine_);
    // The widened upper bound lies just above maxInclusive, so a draw that lands there is brought
    // back into range.
    return v > maxInclusive ? maxInclusive : v;
}

}  // namespace kw::sim
