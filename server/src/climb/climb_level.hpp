#pragma once
// The player level follows the experience won in climbs: level L is reached at 50·L·(L−1)
// experience, so level 2 at 100, level 3 at 300, level 4 at 600, and each level needs 100
// more than the one before.
#include <cstdint>

namespace kw::server {

// The experience at which `level` (1 or more) is reached.
std::int64_t experienceForLevel(std::int64_t level);

// The level of an account holding `experience` (0 or more).
std::int64_t levelForExperience(std::int64_t experience);

}  // namespace kw::server
