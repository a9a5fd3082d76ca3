#pragma once
// The rules of "reqCoinUpdate": each reason code is checked against what the server offered
// the account before its amounts reach the wallet. Claims a rule does not accept are refused
// whole; a reason code without a rule is refused until its feature defines one.
#include "server/src/catalogue.hpp"
#include "server/src/climb/climb_store.hpp"
#include "server/src/handler.hpp"
#include "server/src/store/store.hpp"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace kw::server {

// Lifelines a climb offers (phone a friend, fifty-fifty, change question, audience poll).
inline constexpr std::int64_t kLifelinesPerClimb = 4;

struct CoinClaim {
    std::string reason;  // the reason code (`ctype`)
    std::int64_t coin = 0, diamond = 0, exp = 0;
};

struct DailyPayoutRules;  // server/src/daily/daily_payouts.hpp

struct CoinRuleContext {
    db::Tx& tx;
    const Catalogue& catalogue;
    std::string accountId;
    std::optional<std::int64_t> lifelinePrice;  // keyword "Lifeline_Coin", when configured
    // The server's time now: a payout cannot come sooner than the climb's questions allow.
    std::chrono::system_clock::time_point now = {};
    // What the daily modes' reason codes are held to (their rules refuse without it).
    const DailyPayoutRules* daily = nullptr;
};

// The account's totals after the claim was applied, or the refusal that changed nothing.
using CoinDecision = Outcome<AccountTotals>;

// The rule of one reason code, given the account's totals (its row locked).
using CoinRule = std::function<CoinDecision(CoinRuleContext&, const CoinClaim&, AccountTotals)>;

// Applies `claim` inside ctx.tx, or refuses it and changes nothing.
CoinDecision applyCoinClaim(CoinRuleContext& ctx, const CoinClaim& claim);

}  // namespace kw::server
