#include "server/src/climb/climb_coin_rules.hpp"

#include "protocol/ClimbTiming.hpp"
#include "server/src/climb/climb_level.hpp"
#include "server/src/daily/daily_payouts.hpp"
#include "server/src/wallet.hpp"

#include <algorithm>
#include <functional>
#include <map>

namespace kw::server {
namespace {

using Rule = CoinRule;

// Moves the amounts through the wallet under a request id made from the climb, so that the
// ledger itself holds each payout of a climb at most once.
std::optional<CoinDecision> pay(CoinRuleContext& ctx, AccountTotals& totals,
                                const std::string& reason, std::int64_t coin, std::int64_t diamond,
                                const std::string& requestId) {
    const WalletResult r = Wallet::apply(ctx.tx, {ctx.accountId, reason, coin, diamond, requestId});
    switch (r.outcome) {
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
    return CoinDecision::refused("no_account", "the account does not exist");
}

// The step a "QuizWin" claim stands for, or why the open climb cannot pay it.
struct PrizeStep {
    std::optional<Refusal> refusal;
    int step = -1;                       // -1: the claim is the lost climb's nothing
    std::int64_t diamonds = 0, exp = 0;  // the most the step pays
};

// The diamonds and experience of the steps up to `step` of `stage`'s ladder.
PrizeStep stepPays(const Stage& stage, int step) {
    PrizeStep out{std::nullopt, step};
    for (int i = 0; i <= step; ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (at < stage.diamondlist.size()) out.diamonds += stage.diamondlist[at];
        if (at < stage.explist.size()) out.exp += stage.explist[at];
    }
    return out;
}

// A claim must be a prize the climb can pay: a prize of its ladder (a quit, a top win, a
// drop to a goal) whose step the time since the climb opened allows, with at most the
// diamonds of the steps up to it; or nothing (a lost climb that paid nothing), with at most
// the experience of the steps the time allows.
PrizeStep prizeStep(const Stage& stage, const CoinClaim& claim, std::int64_t elapsedMillis) {
    const int passed = timing::StepsPassedWithin(elapsedMillis);
    if (claim.coin == 0) {
        if (claim.diamond > 0) return {Refusal{"over_ladder", "diamonds without a prize"}};
        PrizeStep nothing = stepPays(stage, passed - 1);
        nothing.step = -1;
        return nothing;
    }
    const auto& prizes = stage.coinlist;
    const int steps = std::min<int>(timing::kClimbSteps, static_cast<int>(prizes.size()));
    bool onLadder = false, inTime = false;
    std::int64_t top = 0;
    for (int step = 0; step < steps; ++step) {
        top = std::max(top, prizes[static_cast<std::size_t>(step)]);
        if (prizes[static_cast<std::size_t>(step)] != claim.coin) continue;
        onLadder = true;
        if (timing::MinimumMillisToPrize(step) > elapsedMillis) continue;
        inTime = true;
        PrizeStep pays = stepPays(stage, step);
        if (claim.diamond <= pays.diamonds) return pays;
    }
    if (!onLadder && claim.coin > top)
        return {Refusal{"over_ladder", "the coins exceed the top prize"}};
    if (!onLadder) return {Refusal{"not_a_prize", "the coins are no prize of the ladder"}};
    if (!inTime)
        return {Refusal{"too_soon", "the climb opened " + std::to_string(elapsedMillis) +
                                        " ms ago: too soon for that step"}};
    return {Refusal{"over_ladder", "the diamonds exceed the steps passed"}};
}

// "QuizWin": the prize of one step of the open climb's ladder that its time allows, the
// diamonds of the steps up to it and at most their experience, once per climb.
CoinDecision quizWin(CoinRuleContext& ctx, const CoinClaim& claim, AccountTotals totals) {
    auto climb = ClimbStore::latest(ctx.tx, ctx.accountId);
    if (!climb) return CoinDecision::refused("no_climb", "no climb is open");
    if (climb->paid) return CoinDecision::refused("already_paid", "the climb was paid");
    const Stage* stage = ctx.catalogue.stage(climb->subcatid);
    if (!stage || stage->coinlist.empty())
        return CoinDecision::refused("unknown_stage", "the climb's stage is not in the content");

    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(ctx.now - climb->openedAt).count();
    const PrizeStep step = prizeStep(*stage, claim, elapsed);
    if (step.refusal) return {step.refusal};
    // Experience the game still holds from an unpaid climb is not the server's to pay: the
    // claim is capped at the steps passed instead of refusing the prize.
    const std::int64_t expPaid = std::min(claim.exp, step.exp);

    if (auto refused = pay(ctx, totals, "QuizWin", claim.coin, claim.diamond,
                           "climb/" + climb->id + "/QuizWin"))
        return *refused;
    climb->paid = true;
    climb->wonCoin = claim.coin;
    climb->wonDiamond = claim.diamond;
    climb->wonExp = expPaid;
    ClimbStore::save(ctx.tx, *climb);
    if (expPaid > 0) {
        totals.exp += expPaid;
        totals.level = std::max(totals.level, levelForExperience(totals.exp));
        ClimbStore::setExperience(ctx.tx, ctx.accountId, totals.exp, totals.level);
    }
    return {.value = totals};
}

// "2x": the doubling offer of the payout, once per climb, up to what the climb paid.
CoinDecision doubling(CoinRuleContext& ctx, const CoinClaim& claim, AccountTotals totals) {
    auto climb = ClimbStore::latest(ctx.tx, ctx.accountId);
    if (!climb) return CoinDecision::refused("no_climb", "no climb is open");
    if (!climb->paid)
        return CoinDecision::refused("not_won", "the climb has paid nothing to double");
    if (climb->doubled) return CoinDecision::refused("already_doubled", "the climb was doubled");
    if (claim.coin > climb->wonCoin || claim.diamond > climb->wonDiamond)
        return CoinDecision::refused("over_winnings", "the amounts exceed the climb's winnings");
    if (auto refused =
            pay(ctx, totals, "2x", claim.coin, claim.diamond, "climb/" + climb->id + "/2x"))
        return *refused;
    climb->doubled = true;
    ClimbStore::save(ctx.tx, *climb);
    return {.value = totals};
}

// "User Life line": a lifeline of the open climb bought with coins, at the configured price
// whatever the game claims it costs, at most once per lifeline.
CoinDecision lifeline(CoinRuleContext& ctx, const CoinClaim&, AccountTotals totals) {
    if (!ctx.lifelinePrice)
        return CoinDecision::refused("not_configured", "Lifeline_Coin is not set");
    auto climb = ClimbStore::latest(ctx.tx, ctx.accountId);
    if (!climb) return CoinDecision::refused("no_climb", "no climb is open");
    if (climb->paid) return CoinDecision::refused("climb_over", "the climb was paid");
    if (climb->lifelines >= kLifelinesPerClimb)
        return CoinDecision::refused("lifelines_used", "every lifeline of the climb was used");
    if (auto refused =
            pay(ctx, totals, "User Life line", -*ctx.lifelinePrice, 0,
                "climb/" + climb->id + "/lifeline/" + std::to_string(climb->lifelines + 1)))
        return *refused;
    ++climb->lifelines;
    ClimbStore::save(ctx.tx, *climb);
    return {.value = totals};
}

// Reason codes join this table when their feature defines what the server offers for them.
const std::map<std::string, Rule>& rules() {
    static const std::map<std::string, Rule> table = [] {
        std::map<std::string, Rule> t = {
            {"QuizWin", quizWin},
            {"2x", doubling},
            {"User Life line", lifeline},
        };
        // The daily round, the daily reward, the spin wheel and the reward video.
        for (const auto& [reason, rule] : dailyCoinRules()) t.emplace(reason, rule);
        return t;
    }();
    return table;
}

}  // namespace

CoinDecision applyCoinClaim(CoinRuleContext& ctx, const CoinClaim& claim) {
    const auto totals = ClimbStore::lockAccount(ctx.tx, ctx.accountId);
    if (!totals) return CoinDecision::refused("no_account", "the account does not exist");
    auto it = rules().find(claim.reason);
    if (it == rules().end())
        return CoinDecision::refused("unknown_reason", "no rule for this reason code");
    return it->second(ctx, claim, *totals);
}

}  // namespace kw::server
