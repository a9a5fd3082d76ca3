#pragma once
// What the server keeps of the daily modes, inside the caller's transaction: the daily rounds
// an account opened (the latest one is the one that can still pay) with the account's rounds
// of the current period, its daily reward claims (one per server day), and the spin wheel's
// and the reward video's payouts.
#include "server/src/store/store.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kw::server {

struct DailyRoundRecord {
    std::int64_t id = 0;
    std::string accountId;
    std::int64_t period = 0;
    int roundNo = 0;                          // 1-5 within the period
    std::string contentRound;                 // the content's round id served
    std::string language;                     // the language served
    std::int64_t openedAt = 0, closesAt = 0;  // Unix seconds; paid only up to closesAt
    bool paid = false;
    std::int64_t paidCoin = 0;
};

// The daily reward claimed on one server day.
struct DailyClaim {
    std::int64_t day = 0;
    int calendarIndex = 0;      // 0-6
    std::int64_t coins = 0;     // the day's amount
    std::int64_t paidCoin = 0;  // 0 until its payout
};

class DailyStore {
  public:
    // The account's daily-round counters (the period of its last round and the rounds it
    // played in it), its row locked until the transaction ends so that the requests of one
    // account run one after the other on every node. Nothing when there is no such account.
    struct Counters {
        std::int64_t period = 0, rounds = 0;
    };
    static std::optional<Counters> lockAccount(db::Tx& tx, const std::string& accountId);

    // Opens round `roundNo` of `period` and counts it in the account's counters.
    static DailyRoundRecord openRound(db::Tx& tx, const std::string& accountId, std::int64_t period,
                                      int roundNo, const std::string& contentRound,
                                      const std::string& language, std::int64_t openedAt,
                                      std::int64_t closesAt);
    static std::optional<DailyRoundRecord> latestRound(db::Tx& tx, const std::string& accountId);
    static void markRoundPaid(db::Tx& tx, std::int64_t roundId, std::int64_t coin);

    // Claims on server days before `day`, and the claim on `day` itself.
    static std::int64_t claimsBefore(db::Tx& tx, const std::string& accountId, std::int64_t day);
    static std::optional<DailyClaim> claimOn(db::Tx& tx, const std::string& accountId,
                                             std::int64_t day);
    static void recordClaim(db::Tx& tx, const std::string& accountId, const DailyClaim& claim);
    static void markClaimPaid(db::Tx& tx, const std::string& accountId, std::int64_t day,
                              std::int64_t coin);

    // Spin payouts: when the latest one was paid (Unix seconds), how many there were in all,
    // and a new one.
    static std::optional<std::int64_t> lastSpin(db::Tx& tx, const std::string& accountId);
    static std::int64_t spinCount(db::Tx& tx, const std::string& accountId);
    static void recordSpin(db::Tx& tx, const std::string& accountId, std::int64_t paidAt,
                           std::int64_t coin);

    // Reward-video payouts of one server day, and a new one.
    static std::int64_t videosOn(db::Tx& tx, const std::string& accountId, std::int64_t day);
    static void recordVideo(db::Tx& tx, const std::string& accountId, std::int64_t day,
                            std::int64_t paidAt, std::int64_t coin);
};

}  // namespace kw::server
