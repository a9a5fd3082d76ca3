#include "server/src/daily/daily_service.hpp"

#include "server/src/daily/daily_keywords.hpp"
#include "server/src/request_log.hpp"

namespace kw::server {

namespace {

const DailyRound* roundById(const std::vector<DailyRound>& rounds, const std::string& id) {
    for (const auto& r : rounds)
        if (r.id == id) return &r;
    return nullptr;
}

}  // namespace

DailySettings dailySettings(const ServerContext& server) {
    DailySettings s;
    s.period = std::chrono::seconds(server.config.dailyPeriodSeconds);
    s.calendarAmounts = server.config.dailyRewardCoins;
    s.questionSeconds = keywordAmount(server.keywords, "RoundQuestionTimeLimit").value_or(30);
    return s;
}

std::int64_t serverDay(const DailySettings& settings, std::chrono::sys_seconds now) {
    return DailyPeriod(settings.period).periodOf(now);
}

Outcome<DailyRoundOpening> openDailyRound(db::Store& store, const Catalogue& catalogue,
                                          const DailySettings& settings,
                                          const std::string& accountId, const std::string& language,
                                          std::chrono::sys_seconds now) {
    const auto english = catalogue.dailyRounds.find("english");
    if (english == catalogue.dailyRounds.end() || english->second.empty())
        return Outcome<DailyRoundOpening>::refused("no_questions",
                                                   "the content has no daily rounds");
    const DailyPeriod period(settings.period);
    return store.transact([&](db::Tx& tx) -> Outcome<DailyRoundOpening> {
        const auto counters = DailyStore::lockAccount(tx, accountId);
        if (!counters) return Outcome<DailyRoundOpening>::refused("no_account", "no such account");
        DailyRoundOpening out;
        out.status = period.status(now, counters->period, counters->rounds);
        if (!out.status.open) return {.value = out};

        const int roundNo = out.status.roundsPlayed + 1;
        const auto& pool = english->second;
        const DailyRound* content =
            &pool[roundContentIndex(out.status.period, roundNo, pool.size())];
        std::string served = "english";
        // Hindi where the content has the round in Hindi, English otherwise.
        if (language == "hindi")
            if (auto hindi = catalogue.dailyRounds.find("hindi");
                hindi != catalogue.dailyRounds.end())
                if (const DailyRound* twin = roundById(hindi->second, content->id)) {
                    content = twin;
                    served = "hindi";
                }
        const std::int64_t opened = now.time_since_epoch().count();
        const std::int64_t closes = opened + roundTime(settings.questionSeconds).count();
        out.round = DailyStore::openRound(tx, accountId, out.status.period, roundNo, content->id,
                                          served, opened, closes);
        out.opened = true;
        out.content = content;
        out.status = period.status(now, out.status.period, roundNo);
        return {.value = out};
    });
}

Outcome<std::vector<CalendarDay>> dailyCalendar(db::Store& store, const DailySettings& settings,
                                                const std::string& accountId,
                                                std::chrono::sys_seconds now) {
    const std::int64_t day = serverDay(settings, now);
    return store.transact(
        [&](db::Tx& tx) -> Outcome<std::vector<CalendarDay>> {
            const std::int64_t before = DailyStore::claimsBefore(tx, accountId, day);
            const bool today = DailyStore::claimOn(tx, accountId, day).has_value();
            return {.value = calendarDays(settings.calendarAmounts, before, today)};
        },
        db::TxMode::read);
}

Outcome<std::vector<CalendarDay>> claimDailyReward(db::Store& store, const DailySettings& settings,
                                                   const std::string& accountId,
                                                   std::chrono::sys_seconds now,
                                                   const std::string& requestId) {
    const std::int64_t day = serverDay(settings, now);
    using Result = Outcome<std::vector<CalendarDay>>;
    return store.transact([&](db::Tx& tx) -> Result {
        if (!DailyStore::lockAccount(tx, accountId))
            return Result::refused("no_account", "no such account");
        const std::int64_t before = DailyStore::claimsBefore(tx, accountId, day);
        if (!requestId.empty() && RequestLog::answered(tx, accountId, requestId))
            return {.value = calendarDays(settings.calendarAmounts, before, true)};
        if (DailyStore::claimOn(tx, accountId, day))
            return Result::refused("not_pending", "today's day of the calendar is claimed");
        const int index = calendarIndex(before);
        const std::int64_t coins = index < static_cast<int>(settings.calendarAmounts.size())
                                       ? settings.calendarAmounts[static_cast<std::size_t>(index)]
                                       : 0;
        DailyStore::recordClaim(tx, accountId, {day, index, coins, 0});
        if (!requestId.empty())
            RequestLog::record(tx, accountId, requestId, "reqUpdateDailyReward", {{"day", day}});
        return {.value = calendarDays(settings.calendarAmounts, before, true)};
    });
}

}  // namespace kw::server
