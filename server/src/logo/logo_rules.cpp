/*
 * Decides whether a reported logo counts and what the progress becomes. Stored progress goes
 * through clamp before use, so the counts work on values the current catalogue can hold. report
 * stores nothing itself: it returns a LogoDecision whose `after` is left to the caller to save.
 */
#include "server/src/logo/logo_rules.hpp"

#include <algorithm>

namespace kw::server {

std::string LogoDecision::ledgerId() const {
    return "logo/" + std::to_string(level) + "/" + std::to_string(index);
}

int LogoRules::logosIn(int level) const {
    if (level < 0 || level >= levelCount()) return 0;
    return static_cast<int>(levels_[static_cast<std::size_t>(level)].logos.size());
}

LogoProgress LogoRules::clamp(LogoProgress p) const {
    // A level equal to levelCount() means that all are finished, and solved is then 0: with 3
    // levels, a stored {5, 2} becomes {3, 0}.
    p.level = std::clamp(p.level, 0, levelCount());
    p.solved = p.level == levelCount() ? 0 : std::clamp(p.solved, 0, logosIn(p.level));
    return p;
}

int LogoRules::totalSolved(const LogoProgress& stored) const {
    const LogoProgress p = clamp(stored);
    int total = p.solved;
    // Finished levels count in full: 4 solved in level 2, after levels of 10 and 12 logos, gives 4
    // + 10 + 12 = 26.
    for (int level = 0; level < p.level; ++level) total += logosIn(level);
    return total;
}

int LogoRules::solvedIn(const LogoProgress& stored, int level) const {
    const LogoProgress p = clamp(stored);
    if (level < p.level) return logosIn(level);
    return level == p.level ? p.solved : 0;
}

LogoDecision LogoRules::report(const LogoProgress& stored, const LogoReport& report) const {
    const LogoProgress p = clamp(stored);
    LogoDecision d;
    const auto refuse = [&](std::string reason, std::string detail) {
        d.refusal = std::move(reason);
        d.detail = std::move(detail);
        return d;
    };
    if (p.level >= levelCount()) return refuse("all_solved", "every logo level is finished");
    // An absent level or index skips its checks, so a report with neither is taken as the next
    // logo.
    if (report.level) {
        const int level = *report.level;
        if (level > p.level)
            return refuse("locked", "level " + std::to_string(level) + " is not reached (level " +
                                        std::to_string(p.level) + " is)");
        if (level < p.level)
            return refuse("already_solved", "level " + std::to_string(level) + " is finished");
    }
    if (report.index) {
        const int index = *report.index;
        if (index >= logosIn(p.level))
            return refuse("unknown_logo", "level " + std::to_string(p.level) + " has " +
                                              std::to_string(logosIn(p.level)) + " logos");
        if (index < p.solved)
            return refuse("already_solved", "logo " + std::to_string(index) + " counted before");
        if (index > p.solved)
            return refuse("not_next", "logo " + std::to_string(index) + " but the next is " +
                                          std::to_string(p.solved));
    }
    d.level = p.level;
    d.index = p.solved;
    d.after = p;
    // The last logo opens the next level at 0: with 10 logos in level 1, {1, 9} becomes {2, 0},
    // while d.level and d.index still name the logo that counted.
    if (++d.after.solved >= logosIn(p.level)) {
        ++d.after.level;
        d.after.solved = 0;
    }
    return d;
}

}  // namespace kw::server
