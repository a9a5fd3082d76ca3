#include "server/src/wallet.hpp"

#include "server/src/clock_text.hpp"

#include <stdexcept>

namespace kw::server {

WalletResult Wallet::apply(db::Tx& tx, const WalletChange& change) {
    if (change.requestId.empty()) throw std::invalid_argument("wallet change without request id");
    if (change.coin < -kMaxAmount || change.coin > kMaxAmount || change.diamond < -kMaxAmount ||
        change.diamond > kMaxAmount)
        throw std::invalid_argument("wallet change amount out of range");

    // Lock the account row first, so that concurrent changes of one account (and repeats of
    // one request) run one after the other.
    auto current = tx.exec(std::string("SELECT coin, diamond FROM accounts WHERE id = $1") +
                               std::string(tx.forUpdate()),
                           {change.accountId});
    if (current.empty()) return {WalletResult::Outcome::noAccount, {}};
    const Balances before{current.rows[0].integer(0), current.rows[0].integer(1)};

    auto seen = tx.exec("SELECT seq FROM wallet_ledger WHERE account_id = $1 AND request_id = $2",
                        {change.accountId, change.requestId});
    if (!seen.empty()) return {WalletResult::Outcome::duplicate, before};

    // A change of nothing only reads the balances; it leaves no ledger row.
    if (change.coin == 0 && change.diamond == 0) return {WalletResult::Outcome::applied, before};

    const Balances after{before.coin + change.coin, before.diamond + change.diamond};
    if (after.coin < 0 || after.diamond < 0) return {WalletResult::Outcome::insufficient, before};
    if (after.coin > kMaxBalance || after.diamond > kMaxBalance)
        return {WalletResult::Outcome::insufficient, before};

    tx.exec("UPDATE accounts SET coin = $1, diamond = $2 WHERE id = $3",
            {after.coin, after.diamond, change.accountId});
    tx.exec(
        "INSERT INTO wallet_ledger (account_id, request_id, reason, coin_delta, diamond_delta, "
        "coin_before, coin_after, diamond_before, diamond_after, created_at) "
        "VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10)",
        {change.accountId, change.requestId, change.reason, change.coin, change.diamond,
         before.coin, after.coin, before.diamond, after.diamond, utcNowText()});
    return {WalletResult::Outcome::applied, after};
}

std::vector<LedgerRow> Wallet::ledger(db::Tx& tx, const std::string& accountId) {
    auto result = tx.exec(
        "SELECT seq, request_id, reason, coin_delta, diamond_delta, coin_before, coin_after, "
        "diamond_before, diamond_after FROM wallet_ledger WHERE account_id = $1 ORDER BY seq",
        {accountId});
    std::vector<LedgerRow> rows;
    for (const auto& r : result.rows) {
        rows.push_back({r.integer(0), r.text(1), r.text(2), r.integer(3), r.integer(4),
                        r.integer(5), r.integer(6), r.integer(7), r.integer(8)});
    }
    return rows;
}

std::string Wallet::audit(db::Tx& tx, const std::string& accountId) {
    auto account = tx.exec("SELECT coin, diamond FROM accounts WHERE id = $1", {accountId});
    if (account.empty()) return "no such account";
    Balances running;
    for (const auto& row : ledger(tx, accountId)) {
        if (row.coinBefore != running.coin || row.diamondBefore != running.diamond)
            return "ledger row " + std::to_string(row.seq) +
                   " does not start where the previous ended";
        if (row.coinAfter != row.coinBefore + row.coinDelta ||
            row.diamondAfter != row.diamondBefore + row.diamondDelta)
            return "ledger row " + std::to_string(row.seq) + " does not add up";
        running = {row.coinAfter, row.diamondAfter};
    }
    const Balances stored{account.rows[0].integer(0), account.rows[0].integer(1)};
    if (!(stored == running))
        return "balances " + std::to_string(stored.coin) + "/" + std::to_string(stored.diamond) +
               " differ from the ledger " + std::to_string(running.coin) + "/" +
               std::to_string(running.diamond);
    return {};
}

}  // namespace kw::server
