/*
 * Stores rewards as rows of reward_notifications that wait until they are claimed. Both grant
 * methods insert through grant(), and unclaimed() lists what waits. A claim calls lock(), checks
 * the returned reward, pays it and then calls markClaimed(), all in one transaction. Paying is
 * left to the caller: nothing here changes a balance.
 */
#include "server/src/wallet/rewards.hpp"

#include "server/src/clock_text.hpp"
#include "server/src/random_id.hpp"

namespace kw::server {
namespace {

void grant(db::Tx& tx, const std::string& account, const std::string& kind,
           const std::string& source, const std::string& name, std::int64_t coin,
           std::int64_t diamond) {
    // One positive amount is enough: 0 coins and 5 diamonds is stored.
    if (coin <= 0 && diamond <= 0) return;  // nothing to give
    // The pair (kind, source_id) names the event being rewarded. A second grant for it inserts
    // nothing and raises no error, so the surrounding transaction can go on.
    tx.exec(
        "INSERT INTO reward_notifications (id, account_id, kind, source_id, name, coin, diamond, "
        "created_at) VALUES ($1, $2, $3, $4, $5, $6, $7, $8) "
        "ON CONFLICT (kind, source_id) DO NOTHING",
        {randomId128(), account, kind, source, name, coin, diamond, utcNowText()});
}

// The indexes follow the column order of kColumns; both have to change together.
Reward rewardOf(const db::Row& row) {
    Reward r;
    r.id = row.text(0);
    r.account = row.text(1);
    r.kind = row.text(2);
    r.name = row.text(3);
    r.coin = row.integer(4);
    r.diamond = row.integer(5);
    r.claimed = !row.isNull(6);
    return r;
}

constexpr const char* kColumns =
    "SELECT id, account_id, kind, name, coin, diamond, claimed_at FROM reward_notifications ";

}  // namespace

void Rewards::grantRefer(db::Tx& tx, const RewardAmounts& amounts, const std::string& owner,
                         const std::string& newAccount, const std::string& newName) {
    grant(tx, owner, "refer", newAccount, newName, amounts.referCoin, amounts.referDiamond);
}

void Rewards::grantSocial(db::Tx& tx, const RewardAmounts& amounts, const std::string& account) {
    grant(tx, account, "social", account, "", amounts.socialCoin, amounts.socialDiamond);
}

void Rewards::moveUnclaimed(db::Tx& tx, const std::string& from, const std::string& to) {
    // source_id is left alone, so a later grant for the same source still meets this row and adds
    // nothing.
    tx.exec(
        "UPDATE reward_notifications SET account_id = $1 WHERE account_id = $2 AND claimed_at IS "
        "NULL",
        {to, from});
}

std::vector<Reward> Rewards::unclaimed(db::Tx& tx, const std::string& account) {
    const auto result = tx.exec(std::string(kColumns) +
                                    "WHERE account_id = $1 AND claimed_at IS NULL "
                                    "ORDER BY created_at DESC, id LIMIT $2",
                                {account, static_cast<std::int64_t>(kListed)});
    std::vector<Reward> list;
    for (const auto& row : result.rows) list.push_back(rewardOf(row));
    return list;
}

// Finds the reward whoever owns it; the caller has to compare the account.
std::optional<Reward> Rewards::lock(db::Tx& tx, const std::string& id) {
    const auto result =
        tx.exec(std::string(kColumns) + "WHERE id = $1" + std::string(tx.forUpdate()), {id});
    if (result.empty()) return std::nullopt;
    return rewardOf(result.rows.front());
}

// Sets the time without looking at the old value, so lock() and a test of claimed come first.
void Rewards::markClaimed(db::Tx& tx, const std::string& id) {
    tx.exec("UPDATE reward_notifications SET claimed_at = $1 WHERE id = $2", {utcNowText(), id});
}

}  // namespace kw::server
