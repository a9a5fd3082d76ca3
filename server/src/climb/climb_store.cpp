#include "server/src/climb/climb_store.hpp"

#include "server/src/clock_text.hpp"
#include "server/src/random_id.hpp"

#include <set>
#include <string_view>
#include <vector>

namespace kw::server {

std::optional<AccountTotals> ClimbStore::lockAccount(db::Tx& tx, const std::string& accountId) {
    auto result =
        tx.exec(std::string("SELECT coin, diamond, exp, level FROM accounts WHERE id = $1") +
                    std::string(tx.forUpdate()),
                {accountId});
    if (result.empty()) return std::nullopt;
    const auto& row = result.rows.front();
    return AccountTotals{row.integer(0), row.integer(1), row.integer(2), row.integer(3)};
}

void ClimbStore::setExperience(db::Tx& tx, const std::string& accountId, std::int64_t exp,
                               std::int64_t level) {
    tx.exec("UPDATE accounts SET exp = $1, level = $2 WHERE id = $3", {exp, level, accountId});
}

bool ClimbStore::openFromTheStart(const Catalogue& catalogue, const Stage& stage) {
    if (stage.unlockprice == 0) return true;
    const auto stages = catalogue.stagesOf(stage.maincatid);
    return !stages.empty() && stages.front()->subcatid == stage.subcatid;
}

bool ClimbStore::isUnlocked(db::Tx& tx, const Catalogue& catalogue, const std::string& accountId,
                            const Stage& stage) {
    if (openFromTheStart(catalogue, stage)) return true;
    return !tx.exec("SELECT 1 FROM stage_unlocks WHERE account_id = $1 AND subcatid = $2",
                    {accountId, stage.subcatid})
                .empty();
}

void ClimbStore::recordUnlock(db::Tx& tx, const std::string& accountId, const Stage& stage) {
    tx.exec(
        "INSERT INTO stage_unlocks (account_id, subcatid, price, unlocked_at) "
        "VALUES ($1, $2, $3, $4) ON CONFLICT (account_id, subcatid) DO NOTHING",
        {accountId, stage.subcatid, stage.unlockprice, utcNowText()});
}

nlohmann::json ClimbStore::unlockList(db::Tx& tx, const Catalogue& catalogue,
                                      const std::string& accountId) {
    std::set<std::string> bought;
    for (const auto& row :
         tx.exec("SELECT subcatid FROM stage_unlocks WHERE account_id = $1", {accountId}).rows)
        bought.insert(row.text(0));
    auto list = nlohmann::json::array();
    for (const auto& stage : catalogue.stages) {
        if (!openFromTheStart(catalogue, stage) && !bought.count(stage.subcatid)) continue;
        list.push_back({{"catid", stage.subcatid}, {"flag", true}, {"coin", stage.unlockprice}});
    }
    return list;
}

DrawHistory ClimbStore::history(db::Tx& tx, const std::string& accountId,
                                const std::string& subcatid) {
    DrawHistory out;
    for (const auto& row : tx.exec("SELECT question_id, last_climb FROM climb_seen "
                                   "WHERE account_id = $1 AND subcatid = $2",
                                   {accountId, subcatid})
                               .rows) {
        out.seen.insert(row.text(0));
        if (row.integer(1) != 0) out.lastClimb.insert(row.text(0));
    }
    return out;
}

void ClimbStore::recordDraw(db::Tx& tx, const std::string& accountId, const std::string& subcatid,
                            const ClimbDraw& draw) {
    for (int difficulty : draw.restartedTiers)
        tx.exec(
            "DELETE FROM climb_seen WHERE account_id = $1 AND subcatid = $2 AND difficulty = $3",
            {accountId, subcatid, static_cast<std::int64_t>(difficulty)});
    tx.exec("UPDATE climb_seen SET last_climb = 0 WHERE account_id = $1 AND subcatid = $2",
            {accountId, subcatid});
    // Every drawn question in one statement (a draw holds each question once; a repeat would
    // make PostgreSQL refuse the statement, so one is left out here).
    std::string sql =
        "INSERT INTO climb_seen (account_id, subcatid, question_id, difficulty, last_climb) "
        "VALUES ";
    std::vector<db::Value> params = {accountId, subcatid};
    std::set<std::string_view> listed;
    for (const Question* q : draw.questions) {
        if (!listed.insert(q->id).second) continue;
        const std::size_t n = params.size();
        sql += (n > 2 ? ", ($1, $2, $" : "($1, $2, $") + std::to_string(n + 1) + ", $" +
               std::to_string(n + 2) + ", 1)";
        params.emplace_back(q->id);
        params.emplace_back(static_cast<std::int64_t>(q->difficulty));
    }
    if (listed.empty()) return;
    sql += " ON CONFLICT (account_id, subcatid, question_id) DO UPDATE SET last_climb = 1";
    tx.exec(sql, params);
}

namespace {

constexpr const char* kClimbColumns =
    "id, account_id, seq, subcatid, language, entry_fee, paid, won_coin, won_diamond, won_exp, "
    "doubled, lifelines, opened_at";

// opened_at as written by open(); a text it cannot read counts as the epoch, which allows
// every step (the climb was opened long ago).
std::chrono::system_clock::time_point openedAtOf(const std::string& text) {
    return parseUtcText(text).value_or(std::chrono::system_clock::time_point{});
}

Climb climbFrom(const db::Row& row) {
    Climb c;
    c.id = row.text(0);
    c.accountId = row.text(1);
    c.seq = row.integer(2);
    c.subcatid = row.text(3);
    c.language = row.text(4);
    c.entryFee = row.integer(5);
    c.paid = row.integer(6) != 0;
    c.wonCoin = row.integer(7);
    c.wonDiamond = row.integer(8);
    c.wonExp = row.integer(9);
    c.doubled = row.integer(10) != 0;
    c.lifelines = row.integer(11);
    c.openedAt = openedAtOf(row.text(12));
    return c;
}

}  // namespace

std::optional<Climb> ClimbStore::latest(db::Tx& tx, const std::string& accountId) {
    auto result = tx.exec(std::string("SELECT ") + kClimbColumns +
                              " FROM climbs WHERE account_id = $1 ORDER BY seq DESC LIMIT 1",
                          {accountId});
    if (result.empty()) return std::nullopt;
    return climbFrom(result.rows.front());
}

Climb ClimbStore::open(db::Tx& tx, const std::string& accountId, const Stage& stage,
                       const std::string& language, const std::vector<std::string>& questionIds,
                       std::chrono::system_clock::time_point openedAt) {
    const auto last =
        tx.exec("SELECT COALESCE(MAX(seq), 0) FROM climbs WHERE account_id = $1", {accountId});
    Climb c;
    c.id = randomId128();
    c.accountId = accountId;
    c.seq = last.rows.at(0).integer(0) + 1;
    c.subcatid = stage.subcatid;
    c.language = language;
    c.entryFee = stage.entryfees;
    c.openedAt = openedAt;
    std::string ids;
    for (const auto& id : questionIds) ids += (ids.empty() ? "" : ",") + id;
    tx.exec(
        "INSERT INTO climbs (id, account_id, seq, subcatid, language, entry_fee, questions, "
        "opened_at) VALUES ($1, $2, $3, $4, $5, $6, $7, $8)",
        {c.id, accountId, c.seq, c.subcatid, language, c.entryFee, ids, utcText(openedAt)});
    return c;
}

std::optional<std::chrono::system_clock::time_point> ClimbStore::openedAt(
    db::Tx& tx, const std::string& accountId, int n) {
    if (n < 1) return std::nullopt;
    // Along the (account_id, seq) key: the n-th latest climb, whatever the account's history.
    const auto result = tx.exec(
        "SELECT opened_at FROM climbs WHERE account_id = $1 ORDER BY seq DESC LIMIT 1 OFFSET $2",
        {accountId, static_cast<std::int64_t>(n - 1)});
    if (result.empty()) return std::nullopt;
    return openedAtOf(result.rows.front().text(0));
}

void ClimbStore::save(db::Tx& tx, const Climb& climb) {
    tx.exec(
        "UPDATE climbs SET paid = $1, won_coin = $2, won_diamond = $3, won_exp = $4, "
        "doubled = $5, lifelines = $6 WHERE id = $7",
        {static_cast<std::int64_t>(climb.paid), climb.wonCoin, climb.wonDiamond, climb.wonExp,
         static_cast<std::int64_t>(climb.doubled), climb.lifelines, climb.id});
}

}  // namespace kw::server
