#pragma once
// The questions of one climb: drawn tier by tier from a stage's bank, easiest tier first, so
// that difficulty never falls from one question to the next. Questions the account saw in
// its recent climbs of the stage are left out; when a tier has too few unseen questions left
// it starts over (its seen marks are dropped), still avoiding the questions of the last climb
// while enough others remain.
#include "server/src/catalogue.hpp"

#include <cstddef>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace kw::server {

inline constexpr std::size_t kClimbQuestions = 15;

struct DrawHistory {
    std::set<std::string> seen;       // ids seen in recent climbs of the stage
    std::set<std::string> lastClimb;  // ids of the latest climb of the stage
};

struct ClimbDraw {
    std::vector<const Question*> questions;  // in the order they are asked
    std::vector<int> restartedTiers;         // difficulties whose seen marks start over
};

// Draws `count` questions (all of them when the bank holds fewer). The count is shared out
// evenly between the tiers, the easier tiers taking the remainder; a tier holding fewer
// questions than its share passes the rest to the next tier.
ClimbDraw drawClimb(const std::vector<Question>& bank, const DrawHistory& history,
                    std::size_t count, std::mt19937_64& rng);

}  // namespace kw::server
