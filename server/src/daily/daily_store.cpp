#include "server/src/daily/daily_store.hpp"

namespace kw::server {

namespace {

DailyRoundRecord roundFrom(const db::Row& row) {
    DailyRoundRecord r;
    r.id = row.integer(0);
    r.accountId = row.text(1);
    r.period = row.integer(2);
    r.roundNo = static_cast<int>(row.integer(3));
    r.contentRound = row.text(4);
    r.language = row.text(5);
    r.openedAt = row.integer(6);
    r.closesAt = row.integer(7);
    r.paid = row.integer(8) != 0;
    r.paidCoin = row.integer(9);
    return r;
}

constexpr const char* kRoundColumns =
    "id, account_id, period, round_no, content_round, language, opened_at, closes_at, paid, "
    "paid_coin";

}  // namespace

std::optional<DailyStore::Counters> DailyStore::lockAccount(db::Tx& tx,
                                                            const std::string& accountId) {
    auto result =
        tx.exec(std::string("SELECT daily_period, daily_rounds FROM accounts WHERE id = $1") +
                    std::string(tx.forUpdate()),
                {accountId});
    if (result.empty()) return std::nullopt;
    return Counters{result.rows.front().integer(0), result.rows.front().integer(1)};
}

DailyRoundRecord DailyStore::openRound(db::Tx& tx, const std::string& accountId,
                                       std::int64_t period, int roundNo,
                                       const std::string& contentRound, const std::string& language,
                                       std::int64_t openedAt, std::int64_t closesAt) {
    tx.exec(
        "INSERT INTO daily_rounds (account_id, period, round_no, content_round, language, "
        "opened_at, closes_at) VALUES ($1, $2, $3, $4, $5, $6, $7)",
        {accountId, period, std::int64_t{roundNo}, contentRound, language, openedAt, closesAt});
    tx.exec("UPDATE accounts SET daily_period = $1, daily_rounds = $2 WHERE id = $3",
            {period, std::int64_t{roundNo}, accountId});
    return *latestRound(tx, accountId);
}

std::optional<DailyRoundRecord> DailyStore::latestRound(db::Tx& tx, const std::string& accountId) {
    auto result = tx.exec(std::string("SELECT ") + kRoundColumns +
                              " FROM daily_rounds WHERE account_id = $1 ORDER BY id DESC LIMIT 1",
                          {accountId});
    if (result.empty()) return std::nullopt;
    return roundFrom(result.rows.front());
}

void DailyStore::markRoundPaid(db::Tx& tx, std::int64_t roundId, std::int64_t coin) {
    tx.exec("UPDATE daily_rounds SET paid = 1, paid_coin = $1 WHERE id = $2", {coin, roundId});
}

std::int64_t DailyStore::claimsBefore(db::Tx& tx, const std::string& accountId, std::int64_t day) {
    auto result =
        tx.exec("SELECT COUNT(*) FROM daily_reward_claims WHERE account_id = $1 AND day < $2",
                {accountId, day});
    return result.rows.front().integer(0);
}

std::optional<DailyClaim> DailyStore::claimOn(db::Tx& tx, const std::string& accountId,
                                              std::int64_t day) {
    auto result = tx.exec(
        "SELECT day, calendar_day, coins, paid_coin FROM daily_reward_claims "
        "WHERE account_id = $1 AND day = $2",
        {accountId, day});
    if (result.empty()) return std::nullopt;
    const auto& row = result.rows.front();
    return DailyClaim{row.integer(0), static_cast<int>(row.integer(1)), row.integer(2),
                      row.integer(3)};
}

void DailyStore::recordClaim(db::Tx& tx, const std::string& accountId, const DailyClaim& claim) {
    tx.exec(
        "INSERT INTO daily_reward_claims (account_id, day, calendar_day, coins, paid_coin) "
        "VALUES ($1, $2, $3, $4, $5)",
        {accountId, claim.day, std::int64_t{claim.calendarIndex}, claim.coins, claim.paidCoin});
}

void DailyStore::markClaimPaid(db::Tx& tx, const std::string& accountId, std::int64_t day,
                               std::int64_t coin) {
    tx.exec("UPDATE daily_reward_claims SET paid_coin = $1 WHERE account_id = $2 AND day = $3",
            {coin, accountId, day});
}

std::optional<std::int64_t> DailyStore::lastSpin(db::Tx& tx, const std::string& accountId) {
    auto result =
        tx.exec("SELECT paid_at FROM spin_payouts WHERE account_id = $1 ORDER BY seq DESC LIMIT 1",
                {accountId});
    if (result.empty()) return std::nullopt;
    return result.rows.front().integer(0);
}

std::int64_t DailyStore::spinCount(db::Tx& tx, const std::string& accountId) {
    return tx.exec("SELECT COUNT(*) FROM spin_payouts WHERE account_id = $1", {accountId})
        .rows.front()
        .integer(0);
}

void DailyStore::recordSpin(db::Tx& tx, const std::string& accountId, std::int64_t paidAt,
                            std::int64_t coin) {
    tx.exec("INSERT INTO spin_payouts (account_id, paid_at, coin) VALUES ($1, $2, $3)",
            {accountId, paidAt, coin});
}

std::int64_t DailyStore::videosOn(db::Tx& tx, const std::string& accountId, std::int64_t day) {
    return tx
        .exec("SELECT COUNT(*) FROM video_rewards WHERE account_id = $1 AND day = $2",
              {accountId, day})
        .rows.front()
        .integer(0);
}

void DailyStore::recordVideo(db::Tx& tx, const std::string& accountId, std::int64_t day,
                             std::int64_t paidAt, std::int64_t coin) {
    tx.exec("INSERT INTO video_rewards (account_id, day, paid_at, coin) VALUES ($1, $2, $3, $4)",
            {accountId, day, paidAt, coin});
}

}  // namespace kw::server
