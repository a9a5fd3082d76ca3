// The logo quiz's rules without a store: which report counts, for which logo, and how a
// finished level opens the next.
#include "server/src/logo/logo_rules.hpp"

#include <gtest/gtest.h>

namespace {

using kw::server::LogoLevel;
using kw::server::LogoProgress;
using kw::server::LogoReport;
using kw::server::LogoRules;

std::vector<LogoLevel> levels(std::vector<int> sizes) {
    std::vector<LogoLevel> out;
    for (std::size_t l = 0; l < sizes.size(); ++l) {
        LogoLevel level;
        level.level = static_cast<int>(l);
        level.logos.resize(static_cast<std::size_t>(sizes[l]));
        out.push_back(level);
    }
    return out;
}

TEST(LogoRules, OnlyTheNextUnsolvedLogoOfTheCurrentLevelCounts) {
    const auto content = levels({3, 2});
    const LogoRules rules(content);
    struct Case {
        LogoProgress before;
        LogoReport report;
        std::string refusal;
        LogoProgress after;
        int level, index;
    };
    const Case cases[] = {
        {{0, 0}, {}, "", {0, 1}, 0, 0},
        {{0, 1}, {0, 1}, "", {0, 2}, 0, 1},
        // The level's last logo opens the next level.
        {{0, 2}, {0, 2}, "", {1, 0}, 0, 2},
        {{1, 1}, {}, "", {2, 0}, 1, 1},
        // A report for a level not reached, a finished level, a logo counted before, a logo
        // beyond the next one, a logo the level does not have, after the last level.
        {{0, 1}, {1, 0}, "locked", {}, 0, 0},
        {{1, 0}, {0, 2}, "already_solved", {}, 0, 0},
        {{0, 2}, {0, 1}, "already_solved", {}, 0, 0},
        {{0, 1}, {0, 2}, "not_next", {}, 0, 0},
        {{0, 1}, {0, 3}, "unknown_logo", {}, 0, 0},
        {{2, 0}, {}, "all_solved", {}, 0, 0},
        // A stored progress beyond the catalogue reads as all finished.
        {{7, 4}, {}, "all_solved", {}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.before.level) + "/" + std::to_string(c.before.solved) +
                     " -> " + c.refusal);
        const auto d = rules.report(c.before, c.report);
        EXPECT_EQ(d.refusal, c.refusal);
        if (!c.refusal.empty()) continue;
        EXPECT_EQ(d.after, c.after);
        EXPECT_EQ(d.level, c.level);
        EXPECT_EQ(d.index, c.index);
        EXPECT_EQ(d.ledgerId(), "logo/" + std::to_string(c.level) + "/" + std::to_string(c.index));
    }
}

TEST(LogoRules, CountsOfALevelFollowTheProgress) {
    const auto content = levels({3, 2, 4});
    const LogoRules rules(content);
    const LogoProgress p{1, 1};
    EXPECT_EQ(rules.solvedIn(p, 0), 3);
    EXPECT_EQ(rules.solvedIn(p, 1), 1);
    EXPECT_EQ(rules.solvedIn(p, 2), 0);
    EXPECT_EQ(rules.totalSolved(p), 4);
    EXPECT_FALSE(rules.locked(p, 1));
    EXPECT_TRUE(rules.locked(p, 2));
    EXPECT_EQ(rules.totalSolved({3, 0}), 9);
    EXPECT_EQ(rules.clamp({9, 9}), (LogoProgress{3, 0}));
}

}  // namespace
