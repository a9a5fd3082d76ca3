#pragma once
// What the server keeps of the classic climb, inside the caller's transaction: the climbs an
// account opened (the latest one is the one that can still pay), the stages it unlocked, and
// the questions it saw per stage.
#include "server/src/catalogue.hpp"
#include "server/src/climb/climb_draw.hpp"
#include "server/src/store/store.hpp"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kw::server {

struct AccountTotals {
    std::int64_t coin = 0, diamond = 0, exp = 0, level = 1;
};

struct Climb {
    std::string id;
    std::string accountId;
    std::int64_t seq = 0;
    std::string subcatid;
    std::string language;
    std::int64_t entryFee = 0;
    bool paid = false;  // "QuizWin" was paid
    std::int64_t wonCoin = 0, wonDiamond = 0, wonExp = 0;
    bool doubled = false;  // "2x" was paid
    std::int64_t lifelines = 0;
    // When the server opened it (its question bank was drawn), by the server's clock.
    std::chrono::system_clock::time_point openedAt{};
};

class ClimbStore {
  public:
    // Locks the account row until the transaction ends, so that the requests of one account
    // run one after the other on every server node. Nothing when there is no such account.
    static std::optional<AccountTotals> lockAccount(db::Tx& tx, const std::string& accountId);
    static void setExperience(db::Tx& tx, const std::string& accountId, std::int64_t exp,
                              std::int64_t level);

    // The first stage of each main category and every stage priced 0 are open to everyone.
    static bool openFromTheStart(const Catalogue& catalogue, const Stage& stage);
    static bool isUnlocked(db::Tx& tx, const Catalogue& catalogue, const std::string& accountId,
                           const Stage& stage);
    static void recordUnlock(db::Tx& tx, const std::string& accountId, const Stage& stage);
    // The account's unlock list as the game reads it: {catid, flag, coin} for every unlocked
    // stage of the catalogue, in catalogue order.
    static nlohmann::json unlockList(db::Tx& tx, const Catalogue& catalogue,
                                     const std::string& accountId);

    static DrawHistory history(db::Tx& tx, const std::string& accountId,
                               const std::string& subcatid);
    static void recordDraw(db::Tx& tx, const std::string& accountId, const std::string& subcatid,
                           const ClimbDraw& draw);

    static std::optional<Climb> latest(db::Tx& tx, const std::string& accountId);
    // Opens a new climb at `openedAt`; it becomes the account's latest.
    static Climb open(db::Tx& tx, const std::string& accountId, const Stage& stage,
                      const std::string& language, const std::vector<std::string>& questionIds,
                      std::chrono::system_clock::time_point openedAt);
    // When the account opened its `n`-th latest climb (1: the latest); nothing when it opened
    // fewer.
    static std::optional<std::chrono::system_clock::time_point> openedAt(
        db::Tx& tx, const std::string& accountId, int n);
    // Writes the payout state (paid, won amounts, doubled, lifelines) of `climb`.
    static void save(db::Tx& tx, const Climb& climb);
};

}  // namespace kw::server
