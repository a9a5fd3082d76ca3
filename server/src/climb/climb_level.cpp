#include "server/src/climb/climb_level.hpp"

#include <cmath>

namespace kw::server {

std::int64_t experienceForLevel(std::int64_t level) {
    return level <= 1 ? 0 : 50 * level * (level - 1);
}

std::int64_t levelForExperience(std::int64_t experience) {
    if (experience <= 0) return 1;
    // Solve 50·L·(L−1) ≤ exp for the largest L, then correct the rounding of the root.
    auto level = static_cast<std::int64_t>(
        (1.0 + std::sqrt(1.0 + 4.0 * static_cast<double>(experience) / 50.0)) / 2.0);
    if (level < 1) level = 1;
    while (experienceForLevel(level + 1) <= experience) ++level;
    while (level > 1 && experienceForLevel(level) > experience) --level;
    return level;
}

}  // namespace kw::server
