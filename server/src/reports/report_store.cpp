#include "server/src/reports/report_store.hpp"

#include <algorithm>
#include <cstdio>

namespace kw::server::reports {

bool isReason(std::string_view reason) {
    return std::find(kReasons.begin(), kReasons.end(), reason) != kReasons.end();
}

bool isMode(std::string_view mode) {
    return std::find(kModes.begin(), kModes.end(), mode) != kModes.end();
}

std::string utcText(std::time_t t) {
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.000Z", tm.tm_year + 1900,
                  tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}

Filed file(db::Tx& tx, const NewReport& report, std::time_t now) {
    // The account row is locked, so two connections of one account count one after the other.
    const auto account = tx.exec(
        "SELECT id FROM accounts WHERE id = $1" + std::string(tx.forUpdate()), {report.accountId});
    if (account.empty()) return Filed::noAccount;
    const auto before =
        tx.exec("SELECT 1 FROM question_reports WHERE question_id = $1 AND account_id = $2",
                {report.questionId, report.accountId});
    if (!before.empty()) return Filed::already;
    const auto recent =
        tx.exec("SELECT COUNT(*) FROM question_reports WHERE account_id = $1 AND created_at > $2",
                {report.accountId, utcText(now - kDaySeconds)});
    if (recent.rows.at(0).integer(0) >= kReportsPerDay) return Filed::overLimit;
    const auto added = tx.exec(
        "INSERT INTO question_reports (question_id, account_id, reason, mode, language, "
        "created_at) VALUES ($1, $2, $3, $4, $5, $6) "
        "ON CONFLICT (question_id, account_id) DO NOTHING",
        {report.questionId, report.accountId, report.reason, report.mode, report.language,
         utcText(now)});
    return added.affected == 1 ? Filed::added : Filed::already;
}

std::vector<QuestionSummary> summary(db::Tx& tx) {
    const auto result = tx.exec(
        "SELECT question_id, reason, COUNT(*), MIN(created_at), MAX(created_at) "
        "FROM question_reports GROUP BY question_id, reason ORDER BY question_id");
    std::vector<QuestionSummary> out;
    for (const auto& row : result.rows) {
        if (out.empty() || out.back().questionId != row.text(0)) {
            out.push_back({});
            out.back().questionId = row.text(0);
            out.back().first = row.text(3);
        }
        QuestionSummary& q = out.back();
        const auto at = std::find(kReasons.begin(), kReasons.end(), row.text(1));
        const std::int64_t n = row.integer(2);
        q.total += n;
        if (at != kReasons.end()) q.byReason[static_cast<std::size_t>(at - kReasons.begin())] += n;
        q.first = std::min(q.first, row.text(3));
        q.last = std::max(q.last, row.text(4));
    }
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
        if (a.total != b.total) return a.total > b.total;
        return a.last > b.last;
    });
    return out;
}

std::vector<ReportRow> reportsOf(db::Tx& tx, const std::string& questionId) {
    const auto result = tx.exec(
        "SELECT question_id, account_id, reason, mode, language, created_at "
        "FROM question_reports WHERE question_id = $1 ORDER BY seq",
        {questionId});
    std::vector<ReportRow> out;
    for (const auto& row : result.rows)
        out.push_back(
            {row.text(0), row.text(1), row.text(2), row.text(3), row.text(4), row.text(5)});
    return out;
}

}  // namespace kw::server::reports
