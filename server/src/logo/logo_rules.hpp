#pragma once
// The logo quiz's rules, without a store: an account's progress is its current level and the
// number of logos solved in it; a level finished opens the next. A report of a solved logo
// counts only for the next unsolved logo of the current level, and pays the server's amount
// once per logo (its ledger request id "logo/<level>/<index>" names the logo).
#include "server/src/catalogue.hpp"

#include <optional>
#include <string>
#include <vector>

namespace kw::server {

struct LogoProgress {
    int level = 0;   // the current level: also the number of levels finished
    int solved = 0;  // logos solved in it
    bool operator==(const LogoProgress&) const = default;
};

// A report as the game sends it: one logo, and, from this game, the logo it names.
struct LogoReport {
    std::optional<int> level;  // the level the logo is of
    std::optional<int> index;  // its position among the level's solved logos
};

struct LogoDecision {
    std::string refusal;  // a reason (empty when the report counts)
    std::string detail;
    LogoProgress after;  // the progress once it counted
    int level = 0;       // the logo that counted
    int index = 0;
    std::string ledgerId() const;
};

class LogoRules {
  public:
    explicit LogoRules(const std::vector<LogoLevel>& levels) : levels_(levels) {}

    int levelCount() const { return static_cast<int>(levels_.size()); }
    int logosIn(int level) const;
    // The stored progress within the catalogue (a catalogue with fewer levels than an
    // account finished reads as all finished).
    LogoProgress clamp(LogoProgress p) const;
    // Logos solved over every level.
    int totalSolved(const LogoProgress& p) const;
    // Logos of `level` that count as solved: all of a finished level, none of a later one.
    int solvedIn(const LogoProgress& p, int level) const;
    bool locked(const LogoProgress& p, int level) const { return level > clamp(p).level; }

    // Reasons: "all_solved" (no level left), "locked" (a level not reached),
    // "already_solved" (a logo counted before), "not_next" (a logo after the next unsolved
    // one), "unknown_logo" (no such logo in the level).
    LogoDecision report(const LogoProgress& before, const LogoReport& report) const;

  private:
    const std::vector<LogoLevel>& levels_;
};

}  // namespace kw::server
