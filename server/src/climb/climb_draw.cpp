#include "server/src/climb/climb_draw.hpp"

#include <algorithm>
#include <map>

namespace kw::server {

ClimbDraw drawClimb(const std::vector<Question>& bank, const DrawHistory& history,
                    std::size_t count, std::mt19937_64& rng) {
    std::map<int, std::vector<const Question*>> tiers;
    for (const auto& q : bank) tiers[q.difficulty].push_back(&q);

    ClimbDraw out;
    if (tiers.empty() || count == 0) return out;
    const std::size_t base = count / tiers.size();
    std::size_t remainder = count % tiers.size();
    std::size_t carried = 0;
    for (auto& [difficulty, questions] : tiers) {
        std::size_t share = base + carried + (remainder > 0 ? 1 : 0);
        if (remainder > 0) --remainder;
        carried = share > questions.size() ? share - questions.size() : 0;
        share -= carried;

        // Unseen first, then seen but not in the last climb, then the last climb's.
        std::vector<const Question*> unseen, older, latest;
        for (const Question* q : questions) {
            if (!history.seen.count(q->id))
                unseen.push_back(q);
            else if (!history.lastClimb.count(q->id))
                older.push_back(q);
            else
                latest.push_back(q);
        }
        std::shuffle(unseen.begin(), unseen.end(), rng);
        std::shuffle(older.begin(), older.end(), rng);
        std::shuffle(latest.begin(), latest.end(), rng);
        if (unseen.size() < share) out.restartedTiers.push_back(difficulty);
        std::vector<const Question*> order = std::move(unseen);
        order.insert(order.end(), older.begin(), older.end());
        order.insert(order.end(), latest.begin(), latest.end());
        out.questions.insert(out.questions.end(), order.begin(),
                             order.begin() + static_cast<std::ptrdiff_t>(share));
    }
    return out;
}

}  // namespace kw::server
