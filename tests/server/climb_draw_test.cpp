// The draw of a climb's questions from a bank with the account's history, and the level curve.
#include "server/src/climb/climb_draw.hpp"
#include "server/src/climb/climb_level.hpp"

#include <gtest/gtest.h>

#include <map>

namespace {

std::vector<kw::server::Question> bankOf(const std::vector<int>& perTier) {
    std::vector<kw::server::Question> bank;
    for (std::size_t t = 0; t < perTier.size(); ++t)
        for (int n = 0; n < perTier[t]; ++n) {
            kw::server::Question q;
            q.id = "t" + std::to_string(t + 1) + "-" + std::to_string(n);
            q.difficulty = static_cast<int>(t + 1);
            bank.push_back(q);
        }
    return bank;
}

std::vector<std::string> ids(const kw::server::ClimbDraw& draw) {
    std::vector<std::string> out;
    for (const auto* q : draw.questions) out.push_back(q->id);
    return out;
}

// The history after a climb, as the store keeps it.
void remember(kw::server::DrawHistory& history, const std::vector<kw::server::Question>& bank,
              const kw::server::ClimbDraw& draw) {
    for (int tier : draw.restartedTiers)
        for (const auto& q : bank)
            if (q.difficulty == tier) history.seen.erase(q.id);
    history.lastClimb.clear();
    for (const auto* q : draw.questions) {
        history.seen.insert(q->id);
        history.lastClimb.insert(q->id);
    }
}

TEST(ClimbDraw, SharesOutTheTiersInRisingOrder) {
    struct Case {
        std::vector<int> perTier;
        std::vector<int> expected;  // questions per tier, in tier order
    };
    const std::vector<Case> cases = {
        {{8, 8, 8, 8, 8}, {3, 3, 3, 3, 3}},
        {{10, 10, 10, 10}, {4, 4, 4, 3}},    // the easier tiers take the remainder
        {{1, 8, 8, 8, 8}, {1, 5, 3, 3, 3}},  // a short tier passes its share on
        {{20}, {15}},
        {{2, 2, 2}, {2, 2, 2}},  // a bank smaller than a climb is sent whole
    };
    std::mt19937_64 rng(7);
    for (const auto& c : cases) {
        const auto bank = bankOf(c.perTier);
        const auto draw = kw::server::drawClimb(bank, {}, kw::server::kClimbQuestions, rng);
        std::map<int, int> counts;
        int last = 0;
        for (const auto* q : draw.questions) {
            EXPECT_GE(q->difficulty, last);
            last = q->difficulty;
            ++counts[q->difficulty];
        }
        std::vector<int> got;
        for (const auto& [tier, n] : counts) got.push_back(n);
        EXPECT_EQ(got, c.expected) << "bank of " << c.perTier.size() << " tiers";
    }
}

TEST(ClimbDraw, ConsecutiveClimbsNeverRepeatAndExhaustedTiersStartOver) {
    // Tiers of 8 with 3 drawn each: the third climb finds only 2 unseen per tier.
    const auto bank = bankOf({8, 8, 8, 8, 8});
    std::mt19937_64 rng(11);
    kw::server::DrawHistory history;
    std::vector<std::string> previous;
    std::map<std::string, int> timesSeen;
    for (int climb = 0; climb < 12; ++climb) {
        const auto draw = kw::server::drawClimb(bank, history, kw::server::kClimbQuestions, rng);
        const auto now = ids(draw);
        ASSERT_EQ(now.size(), 15u);
        for (const auto& id : now) {
            EXPECT_EQ(std::count(previous.begin(), previous.end(), id), 0)
                << id << " repeated in climb " << climb;
            ++timesSeen[id];
        }
        // 8 unseen, 5, then 2: every tier starts over, and from then on every second climb.
        EXPECT_EQ(draw.restartedTiers.size(), climb >= 2 && climb % 2 == 0 ? 5u : 0u)
            << "climb " << climb;
        remember(history, bank, draw);
        previous = now;
    }
    EXPECT_EQ(timesSeen.size(), bank.size()) << "every question comes up";
}

TEST(ClimbLevel, LevelsFollowTheCurve) {
    const std::vector<std::pair<std::int64_t, std::int64_t>> table = {
        {0, 1},   {99, 1},  {100, 2},           {299, 2},          {300, 3},
        {599, 3}, {600, 4}, {49'950'000, 1000}, {49'949'999, 999}, {-5, 1}};
    for (const auto& [exp, level] : table)
        EXPECT_EQ(kw::server::levelForExperience(exp), level) << exp;
    for (std::int64_t level = 1; level < 2000; ++level)
        EXPECT_EQ(kw::server::levelForExperience(kw::server::experienceForLevel(level)), level);
}

}  // namespace
