// The daily modes' game requests: "reqDailyQuesionBank" (opens the next daily round of the
// period), "reqDailyRewardList" (the daily reward calendar) and "reqUpdateDailyReward" (claims
// the pending day). Their payouts are reason codes of "reqCoinUpdate" (daily_payouts.hpp).
#include "server/src/handler_tables.hpp"

#include "server/src/daily/daily_period.hpp"
#include "server/src/daily/daily_service.hpp"

#include <chrono>

namespace kw::server {
namespace {

// `userid` must be present and not empty, yet the handler takes the account from the context; of
// these fields it reads only `language`.
struct DailyQuestionBankRequest {
    std::string userid, ltype, language;
    static const RequestSchema<DailyQuestionBankRequest>& schema() {
        // Built once, on the first call, and shared by later requests.
        static const auto s = RequestSchema<DailyQuestionBankRequest>()
                                  .text("userid", &DailyQuestionBankRequest::userid,
                                        {.allowEmpty = false, .maxLength = 64})
                                  .text("ltype", &DailyQuestionBankRequest::ltype,
                                        {.required = false, .maxLength = 32})
                                  .text("language", &DailyQuestionBankRequest::language,
                                        {.required = false, .maxLength = 16});
        return s;
    }
};

// Shared by the calendar's two requests. Their handlers leave the parsed request unnamed: the
// fields only have to pass the schema, and the account comes from the context.
struct DailyRewardRequest {
    std::string userid, ltype;
    static const RequestSchema<DailyRewardRequest>& schema() {
        static const auto s =
            RequestSchema<DailyRewardRequest>()
                .text("userid", &DailyRewardRequest::userid, {.allowEmpty = false, .maxLength = 64})
                .text("ltype", &DailyRewardRequest::ltype, {.required = false, .maxLength = 32});
        return s;
    }
};

// Rounded down to whole seconds, the resolution in which the daily services take the time.
std::chrono::sys_seconds now() {
    return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
}

// `diamond` is a constant 0 because the calendar pays coins only. Starting from json::array()
// makes an empty calendar go out as [] and not as null.
nlohmann::json calendarJson(const std::vector<CalendarDay>& days) {
    auto list = nlohmann::json::array();
    for (const auto& d : days)
        list.push_back({{"day", d.day},
                        {"coin", d.coin},
                        {"diamond", 0},
                        {"isLock", d.isLock},
                        {"isPending", d.isPending}});
    return list;
}

// Opens a round through openDailyRound and answers in one of two shapes: with questions when a
// round was opened, or with only the dates when none is left in the period.
Reply dailyQuestionBank(RequestContext& ctx, const DailyQuestionBankRequest& req) {
    auto catalogue = ctx.server.catalogue ? ctx.server.catalogue() : nullptr;
    // The provider may be unset or return null; an empty catalogue stands in so that the
    // dereference below is valid. The local shared pointer also keeps this catalogue alive until
    // the reply is built, even if the server switches to another one meanwhile.
    if (!catalogue) catalogue = std::make_shared<const Catalogue>();
    const auto outcome = openDailyRound(ctx.server.store, *catalogue, dailySettings(ctx.server),
                                        ctx.account(), req.language, now());
    // The refusal has to be ruled out first; the outcome's value is used only after it.
    if (outcome.refusal) return refuse(ctx, *outcome.refusal);
    const DailyRoundOpening& o = outcome.value;
    const std::string current = usDateText(o.status.now);
    const std::string next = usDateText(o.status.nextPeriod);
    // These fields go into both answers, so `dailyquestionbank` is an empty array when no round
    // was opened.
    nlohmann::json answer = {{"status", true},
                             {"isRound", o.opened},
                             {"dailyround", o.status.roundsPlayed},
                             {"dailyrounddate", current},
                             {"nextrounddate", next},
                             {"dailyquestionbank", nlohmann::json::array()}};
    // A used-up period is not an error: `status` stays true and `isRound` is false. The dates are
    // repeated under `data`, and the function must return here because the round and its content
    // are read only for an opened one.
    if (!o.opened) {
        answer["msg"] = "Daily Quiz Round is over.";
        answer["data"] = {{"dailyrounddate", current}, {"nextrounddate", next}};
        return answer;
    }
    const std::string base = ctx.server.publicBase();
    for (const Question& q : o.content->questions)
        answer["dailyquestionbank"].push_back(questionJson(q, base));
    answer["msg"] = "Daily question bank.";
    answer["roundid"] = o.round.id;
    answer["language"] = o.round.language;
    return answer;
}

// Passes no request id, unlike the claim below, and answers with the calendar as it stands now.
Reply dailyRewardList(RequestContext& ctx, const DailyRewardRequest&) {
    const auto outcome =
        dailyCalendar(ctx.server.store, dailySettings(ctx.server), ctx.account(), now());
    if (outcome.refusal) return refuse(ctx, *outcome.refusal);
    return nlohmann::json{{"status", true},
                          {"msg", "Daily reward."},
                          {"dailyRewardData", calendarJson(outcome.value)}};
}

Reply updateDailyReward(RequestContext& ctx, const DailyRewardRequest&) {
    // The client's request id goes along with the claim, and the calendar that comes back is sent
    // in the same form as in the list request, so a client can read both alike.
    const auto outcome = claimDailyReward(ctx.server.store, dailySettings(ctx.server),
                                          ctx.account(), now(), ctx.clientRequestId);
    // A wallet request of the game: its refusal carries the balances.
    if (outcome.refusal) return refuse(ctx, withBalances(ctx, *outcome.refusal));
    return nlohmann::json{{"status", true},
                          {"msg", "Daily reward claimed."},
                          {"dailyRewardData", calendarJson(outcome.value)}};
}

}  // namespace

// The strings are the request names as they arrive from the game, so their spelling is part of the
// protocol and has to stay as it is.
const HandlerTable& dailyHandlers() {
    static const HandlerTable table = {
        route("reqDailyQuesionBank", dailyQuestionBank),
        route("reqDailyRewardList", dailyRewardList),
        route("reqUpdateDailyReward", updateDailyReward),
    };
    return table;
}

}  // namespace kw::server
