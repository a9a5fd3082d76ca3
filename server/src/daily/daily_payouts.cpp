/*
 * Decides and pays the coin claims of the daily modes. dailyPayoutRules gathers the settings and
 * keywords for one moment, and dailyCoinRules maps a claim's reason code to the rule that judges
 * it. Each rule checks the claimed amount against those rules and against what DailyStore holds
 * for the account, moves the coins through the wallet, and only then records the payout. The
 * checks, the wallet and the records share the transaction in `ctx.tx`. A refusal returns before
 * the records are written, so the claim can be judged afresh later.
 */
#include "server/src/daily/daily_payouts.hpp"

#include "server/src/daily/daily_keywords.hpp"
#include "server/src/daily/daily_rules.hpp"
#include "server/src/daily/daily_service.hpp"
#include "server/src/daily/daily_store.hpp"
#include "server/src/wallet.hpp"

namespace kw::server {

namespace {

// Moves the coins through the wallet under `requestId`: a request id already in the ledger
// pays nothing again.
std::optional<CoinDecision> pay(CoinRuleContext& ctx, AccountTotals& totals,
                                const std::string& reason, std::int64_t coin,
                                const std::string& requestId) {
    // The fourth value is the diamond amount, fixed at 0.
    const WalletResult r = Wallet::apply(ctx.tx, {ctx.accountId, reason, coin, 0, requestId});
    switch (r.outcome) {
        // Only this case changes `totals`, to the balances after the payment. An empty result
        // means paid; the other cases return the refusal that the caller passes on.
        case WalletResult::Outcome::applied:
            totals.coin = r.balances.coin;
            totals.diamond = r.balances.diamond;
            return std::nullopt;
        case WalletResult::Outcome::duplicate:
            return CoinDecision::refused("already_paid", "the ledger already holds " + requestId);
        case WalletResult::Outcome::insufficient:
            return CoinDecision::refused("insufficient_coins", "the balance does not allow it");
        case WalletResult::Outcome::noAccount:
            break;
    }
    // Reached for noAccount, which leaves the switch by its break.
    return CoinDecision::refused("no_account", "the account does not exist");
}

// Empty when the claim may go on. Each rule calls it before it looks at anything else.
std::optional<CoinDecision> noDiamonds(const CoinClaim& claim) {
    if (claim.diamond != 0)
        return CoinDecision::refused("amount_mismatch", "the daily modes pay no diamonds");
    return std::nullopt;
}

// Works on the account's latest round only, so an earlier round can no longer be paid once a newer
// one is opened.
CoinDecision roundPayout(CoinRuleContext& ctx, const CoinClaim& claim, AccountTotals totals) {
    if (auto refused = noDiamonds(claim)) return *refused;
    const DailyPayoutRules& rules = *ctx.daily;
    if (!rules.roundQueCoins)
        return CoinDecision::refused("not_configured", "Round_Que_Coins is not set");
    auto round = DailyStore::latestRound(ctx.tx, ctx.accountId);
    if (!round) return CoinDecision::refused("no_round", "no daily round was opened");
    if (round->paid) return CoinDecision::refused("already_paid", "the round was paid");
    // The closing second itself still pays; the refusal starts one second later.
    if (rules.now.time_since_epoch().count() > round->closesAt)
        return CoinDecision::refused("round_over", "the round's time is up");
    const std::int64_t perQuestion = *rules.roundQueCoins;
    if (claim.coin > roundPayoutCap(perQuestion))
        return CoinDecision::refused("over_round", "more than every question right, doubled");
    // With 15 coins a question, a claim of 45 passes and one of 50 leaves 5 over and is refused. A
    // price of 0 is handled apart, since the remainder would divide by zero; then only a claim of
    // 0 passes.
    if (perQuestion > 0 ? claim.coin % perQuestion != 0 : claim.coin != 0)
        return CoinDecision::refused("amount_mismatch", "not a whole number of Round_Que_Coins");
    if (auto refused = pay(ctx, totals, "RoundManager", claim.coin,
                           "daily/" + std::to_string(round->id) + "/RoundManager"))
        return *refused;
    // Marked after the wallet has paid, so that a refused payment leaves the round open to another
    // claim.
    DailyStore::markRoundPaid(ctx.tx, round->id, claim.coin);
    return {.value = totals};
}

// Serves two orders of events: the day was claimed earlier and is only paid here, or no claim
// exists yet and this payout makes it.
CoinDecision dailyRewardPayout(CoinRuleContext& ctx, const CoinClaim& claim, AccountTotals totals) {
    if (auto refused = noDiamonds(claim)) return *refused;
    const DailyPayoutRules& rules = *ctx.daily;
    auto today = DailyStore::claimOn(ctx.tx, ctx.accountId, rules.day);
    // A claim with paidCoin at 0 has been made but not paid, and goes on to payment.
    if (today && today->paidCoin > 0)
        return CoinDecision::refused("already_paid", "today's daily reward was paid");
    DailyClaim day;
    if (today) {
        day = *today;
    } else {
        // The doubled claim: the pending day is claimed by its payout.
        const int index = calendarIndex(DailyStore::claimsBefore(ctx.tx, ctx.accountId, rules.day));
        // An index past the end of the configured amounts gives the day 0 coins. The check below
        // then refuses every amount, as a claim must be above 0 and equal to the day's coins or
        // twice them.
        day = {rules.day, index,
               index < static_cast<int>(rules.calendarAmounts.size())
                   ? rules.calendarAmounts[static_cast<std::size_t>(index)]
                   : 0,
               0};
    }
    // For a day worth 150 coins, 150 and 300 pass; 200 is refused.
    if (claim.coin <= 0 || (claim.coin != day.coins && claim.coin != 2 * day.coins))
        return CoinDecision::refused("amount_mismatch", "neither the day's coins nor twice them");
    if (auto refused = pay(ctx, totals, "Daily Reward", claim.coin,
                           "dailyreward/" + std::to_string(rules.day)))
        return *refused;
    // The new claim has to be recorded before it can be marked paid, and both wait for the wallet
    // so that a refusal does not use up the day.
    if (!today) DailyStore::recordClaim(ctx.tx, ctx.accountId, day);
    DailyStore::markClaimPaid(ctx.tx, ctx.accountId, rules.day, claim.coin);
    return {.value = totals};
}

// The amount must be one the wheel can win and the rest since the last recorded spin must be over;
// the client's word on what was won is not enough.
CoinDecision spinPayout(CoinRuleContext& ctx, const CoinClaim& claim, AccountTotals totals) {
    if (auto refused = noDiamonds(claim)) return *refused;
    const DailyPayoutRules& rules = *ctx.daily;
    if (rules.spinAmounts.empty())
        return CoinDecision::refused("not_configured", "the wheel's keywords are not set");
    if (!rules.spinAmounts.count(claim.coin))
        return CoinDecision::refused("not_winnable", "no winnable segment of the wheel pays it");
    const std::int64_t now = rules.now.time_since_epoch().count();
    // Stays empty for an account without a recorded spin, which leaves spinAllowed to judge a
    // first spin.
    std::optional<std::chrono::sys_seconds> previous;
    if (auto last = DailyStore::lastSpin(ctx.tx, ctx.accountId))
        previous = std::chrono::sys_seconds{std::chrono::seconds{*last}};
    if (!spinAllowed(previous, rules.now))
        return CoinDecision::refused("spin_resting", "the wheel is still resting");
    // With 4 spins recorded this one becomes "spin/5". The number moves on only through recordSpin
    // below, so a refused payment leaves it free for the next try.
    const std::string id = std::to_string(DailyStore::spinCount(ctx.tx, ctx.accountId) + 1);
    if (auto refused = pay(ctx, totals, "spin", claim.coin, "spin/" + id)) return *refused;
    DailyStore::recordSpin(ctx.tx, ctx.accountId, now, claim.coin);
    return {.value = totals};
}

CoinDecision videoPayout(CoinRuleContext& ctx, const CoinClaim& claim, AccountTotals totals) {
    if (auto refused = noDiamonds(claim)) return *refused;
    const DailyPayoutRules& rules = *ctx.daily;
    if (!rules.videoRewardCoins)
        return CoinDecision::refused("not_configured", "Video_Reward_Coins is not set");
    if (claim.coin != *rules.videoRewardCoins)
        return CoinDecision::refused("amount_mismatch", "not the video's reward");
    const std::int64_t seen = DailyStore::videosOn(ctx.tx, ctx.accountId, rules.day);
    // With a limit of 20, 19 videos seen let the twentieth through under the number 20, and 20
    // seen refuse the next. A limit of 0 refuses them all.
    if (seen >= rules.videoRewardsPerDay)
        return CoinDecision::refused("video_limit", "today's video rewards are used up");
    if (auto refused = pay(ctx, totals, "Videoads", claim.coin,
                           "video/" + std::to_string(rules.day) + "/" + std::to_string(seen + 1)))
        return *refused;
    // This record is what raises tomorrow's and today's counts apart: it is stored under the
    // server day that videosOn was asked for.
    DailyStore::recordVideo(ctx.tx, ctx.accountId, rules.day, rules.now.time_since_epoch().count(),
                            claim.coin);
    return {.value = totals};
}

// Each rule needs the daily rules of the request.
CoinRule needingRules(CoinDecision (*rule)(CoinRuleContext&, const CoinClaim&, AccountTotals)) {
    return [rule](CoinRuleContext& ctx, const CoinClaim& claim, AccountTotals totals) {
        // The rules dereference `ctx.daily` unchecked, so they must be reached through this
        // wrapper.
        if (!ctx.daily) return CoinDecision::refused("not_configured", "no daily rules given");
        return rule(ctx, claim, totals);
    };
}

}  // namespace

// The server day and the time come from the same `now`, so that one request cannot be judged by
// two different days.
DailyPayoutRules dailyPayoutRules(const ServerContext& server, std::chrono::sys_seconds now) {
    DailyPayoutRules r;
    r.now = now;
    const DailySettings settings = dailySettings(server);
    r.day = serverDay(settings, now);
    r.calendarAmounts = settings.calendarAmounts;
    // Stays empty when the keyword is absent or is not a single amount; the rule then answers
    // "not_configured".
    r.roundQueCoins = keywordAmount(server.keywords, "Round_Que_Coins");
    r.videoRewardCoins = keywordAmount(server.keywords, "Video_Reward_Coins");
    const auto prizes = keywordText(server.keywords, "Spinner_Prizes");
    const auto indexes = keywordText(server.keywords, "Spinner_P_Index");
    // Both lists must be present and parse. Otherwise the set stays empty and spinPayout refuses
    // every spin as not configured.
    if (prizes && indexes)
        if (auto p = parseAmountList(*prizes))
            if (auto i = parseAmountList(*indexes)) r.spinAmounts = winnableAmounts(*p, *i);
    r.videoRewardsPerDay = server.config.videoRewardsPerDay;
    return r;
}

// The keys are the exact reason codes, spaces and capitals included. Each rule writes the same
// text to the wallet as its reason, so the two have to be changed together.
const std::map<std::string, CoinRule>& dailyCoinRules() {
    static const std::map<std::string, CoinRule> table = {
        {"RoundManager", needingRules(roundPayout)},
        {"Daily Reward", needingRules(dailyRewardPayout)},
        {"spin", needingRules(spinPayout)},
        {"Videoads", needingRules(videoPayout)},
    };
    return table;
}

}  // namespace kw::server
