#include "server/src/request_log.hpp"

#include "server/src/clock_text.hpp"

namespace kw::server {

std::optional<nlohmann::json> RequestLog::answered(db::Tx& tx, const std::string& accountId,
                                                   const std::string& requestId) {
    const auto found =
        tx.exec("SELECT answer FROM request_answers WHERE account_id = $1 AND request_id = $2",
                {accountId, requestId});
    if (found.empty()) return std::nullopt;
    auto answer = nlohmann::json::parse(found.rows[0].text(0), nullptr, false);
    if (answer.is_discarded()) answer = nlohmann::json::object();
    return answer;
}

void RequestLog::record(db::Tx& tx, const std::string& accountId, const std::string& requestId,
                        const std::string& event, const nlohmann::json& answer) {
    tx.exec(
        "INSERT INTO request_answers (account_id, request_id, event, answer, created_at) "
        "VALUES ($1, $2, $3, $4, $5)",
        {accountId, requestId, event, answer.dump(), utcNowText()});
    tx.exec(
        "DELETE FROM request_answers WHERE account_id = $1 AND seq <= (SELECT seq FROM "
        "request_answers WHERE account_id = $1 ORDER BY seq DESC LIMIT 1 OFFSET $2)",
        {accountId, static_cast<std::int64_t>(kKeptPerAccount)});
}

}  // namespace kw::server
