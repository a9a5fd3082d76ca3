/*
 * Reads and writes one account's quiz progress within a transaction the caller owns. To count a
 * report, read with `lock`, apply the rules and save in the same transaction, because the lock
 * ends with it.
 */
#include "server/src/logo/logo_store.hpp"

#include "server/src/clock_text.hpp"

namespace kw::server {

std::optional<LogoAccount> LogoStore::read(db::Tx& tx, const std::string& accountId, bool lock) {
    const auto account = tx.exec("SELECT language FROM accounts WHERE id = $1" +
                                     std::string(lock ? tx.forUpdate() : std::string_view()),
                                 {accountId});
    if (account.empty()) return std::nullopt;
    LogoAccount out{account.rows.front().text(0), {}};
    const auto progress =
        tx.exec("SELECT level, solved FROM logo_progress WHERE account_id = $1", {accountId});
    // An account without a progress row is no error: it keeps the default, level 0 with 0 solved.
    if (!progress.empty())
        out.progress = {static_cast<int>(progress.rows.front().integer(0)),
                        static_cast<int>(progress.rows.front().integer(1))};
    return out;
}

void LogoStore::save(db::Tx& tx, const std::string& accountId, const LogoProgress& progress) {
    // One row per account: the first save inserts it, later ones overwrite it.
    tx.exec(
        "INSERT INTO logo_progress (account_id, level, solved, updated_at) VALUES ($1, $2, $3, $4) "
        "ON CONFLICT (account_id) DO UPDATE SET level = excluded.level, solved = excluded.solved, "
        "updated_at = excluded.updated_at",
        {accountId, static_cast<std::int64_t>(progress.level),
         static_cast<std::int64_t>(progress.solved), utcNowText()});
}

}  // namespace kw::server
