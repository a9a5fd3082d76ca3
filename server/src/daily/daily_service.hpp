#pragma once
// The daily modes' requests as store transactions, with the time given (the handlers pass the
// clock's, the tests their own): opening the next daily round of the period, and the daily
// reward calendar and its claim. The payouts of these modes are reason codes of
// "reqCoinUpdate" (daily_payouts.hpp).
#include "server/src/catalogue.hpp"
#include "server/src/daily/daily_period.hpp"
#include "server/src/daily/daily_rules.hpp"
#include "server/src/daily/daily_store.hpp"
#include "server/src/handler.hpp"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace kw::server {

// What the daily modes take from the configuration and the keyword list.
struct DailySettings {
    std::chrono::seconds period{86400};         // the daily period (one server day)
    std::vector<std::int64_t> calendarAmounts;  // the daily reward of each calendar day
    std::int64_t questionSeconds = 30;          // keyword "RoundQuestionTimeLimit"
};

// The settings of the running server.
DailySettings dailySettings(const ServerContext& server);

// A "reqDailyQuesionBank": the round opened (or none when the period's rounds are used up),
// with the period's state after it.
struct DailyRoundOpening {
    DailyStatus status;  // roundsPlayed counts the round just opened
    bool opened = false;
    DailyRoundRecord round;               // when opened
    const DailyRound* content = nullptr;  // its questions, in round.language
};
Outcome<DailyRoundOpening> openDailyRound(db::Store& store, const Catalogue& catalogue,
                                          const DailySettings& settings,
                                          const std::string& accountId, const std::string& language,
                                          std::chrono::sys_seconds now);

// "reqDailyRewardList": the calendar as it stands. "reqUpdateDailyReward": the pending day
// claimed (refused when today's day is claimed already); its coins are paid by "Daily Reward".
// A claim sent again with the same `requestId` (its answer was lost) is answered with the
// calendar as it stands, not refused.
Outcome<std::vector<CalendarDay>> dailyCalendar(db::Store& store, const DailySettings& settings,
                                                const std::string& accountId,
                                                std::chrono::sys_seconds now);
Outcome<std::vector<CalendarDay>> claimDailyReward(db::Store& store, const DailySettings& settings,
                                                   const std::string& accountId,
                                                   std::chrono::sys_seconds now,
                                                   const std::string& requestId = {});

// The server day (the daily period) of `now`.
std::int64_t serverDay(const DailySettings& settings, std::chrono::sys_seconds now);

}  // namespace kw::server
