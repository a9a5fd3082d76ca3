#pragma once
// Question reports: a player's flag on one question (by its id, shared by its English and
// Hindi versions) with a reason from a fixed list. One report per account and question; an
// account files at most kReportsPerDay in any 24 hours.
#include "server/src/store/store.hpp"

#include <array>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kw::server::reports {

// The reasons a player can give, in the order the game offers them.
inline constexpr std::array<std::string_view, 4> kReasons = {"wrong_answer", "two_answers",
                                                             "unclear", "offensive"};
// The modes a reported question was shown in.
inline constexpr std::array<std::string_view, 3> kModes = {"climb", "daily", "match"};

inline constexpr int kReportsPerDay = 30;
inline constexpr std::int64_t kDaySeconds = 24 * 60 * 60;

bool isReason(std::string_view reason);
bool isMode(std::string_view mode);

struct NewReport {
    std::string questionId, accountId, reason, mode, language;
};

enum class Filed {
    added,      // stored
    already,    // this account had reported this question before; nothing changed
    overLimit,  // kReportsPerDay in the last 24 hours; nothing stored
    noAccount,  // no such account
};

// Files one report at `now` (seconds since the Unix epoch) in the caller's transaction.
Filed file(db::Tx& tx, const NewReport& report, std::time_t now);

// The reports of one question, reason by reason, for the operator's list.
struct QuestionSummary {
    std::string questionId;
    std::int64_t total = 0;
    std::array<std::int64_t, kReasons.size()> byReason{};
    std::string first, last;  // UTC times of the first and the latest report
};

// Every reported question, most reported first (then by latest report, then by id).
std::vector<QuestionSummary> summary(db::Tx& tx);

struct ReportRow {
    std::string questionId, accountId, reason, mode, language, createdAt;
};

// The reports of one question, oldest first.
std::vector<ReportRow> reportsOf(db::Tx& tx, const std::string& questionId);

// "YYYY-MM-DDTHH:MM:SS.000Z" of `t` (the form the store keeps times in).
std::string utcText(std::time_t t);

}  // namespace kw::server::reports
