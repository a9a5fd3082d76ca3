#pragma once
// The daily modes' reason codes of "reqCoinUpdate", each bounded by the server's own state:
//
// - "RoundManager": the latest daily round of the account, once, only until its time is up,
//   at most 20 x "Round_Que_Coins" x 2 and a whole number of "Round_Que_Coins"
//   (ledger id "daily/<round>/RoundManager");
// - "Daily Reward": the day claimed today (or, for the doubled claim that does not tell the
//   server first, the day pending today, which it claims), once per server day, its coins or
//   twice them (ledger id "dailyreward/<day>");
// - "spin": an amount the configured wheel can win ("Spinner_Prizes" at "Spinner_P_Index"),
//   at least kLeastSpinRest after the account's previous spin payout (daily_rules.hpp says
//   why) (ledger id "spin/<n>", the account's n-th spin payout);
// - "Videoads": "Video_Reward_Coins", at most `video_rewards_per_day` times per server day
//   (ledger id "video/<day>/<n>", the n-th of that day).
// None pays diamonds.
#include "server/src/climb/climb_coin_rules.hpp"

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kw::server {

struct DailyPayoutRules {
    std::chrono::sys_seconds now{};
    std::int64_t day = 0;                          // the server day of `now`
    std::optional<std::int64_t> roundQueCoins;     // keyword "Round_Que_Coins"
    std::optional<std::int64_t> videoRewardCoins;  // keyword "Video_Reward_Coins"
    std::set<std::int64_t> spinAmounts;            // what the configured wheel can win
    std::vector<std::int64_t> calendarAmounts;     // setting daily_reward_coins
    std::int64_t videoRewardsPerDay = 0;           // setting video_rewards_per_day
};

// The rules of the running server at `now`.
DailyPayoutRules dailyPayoutRules(const ServerContext& server, std::chrono::sys_seconds now);

// The rows the daily modes add to the reason codes' table.
const std::map<std::string, CoinRule>& dailyCoinRules();

}  // namespace kw::server
