#pragma once
// The wallet: coins and diamonds change only here, inside the caller's transaction, and each
// change appends one ledger row (reason, amounts, balances before and after, request id).
// A request id already in the ledger of that account is not applied again; a change of zero
// only reads the balances.
#include "server/src/store/store.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace kw::server {

struct Balances {
    std::int64_t coin = 0;
    std::int64_t diamond = 0;
    bool operator==(const Balances&) const = default;
};

struct WalletChange {
    std::string accountId;
    std::string reason;     // the reason code ("QuizWin", "BuyCoin", ...)
    std::int64_t coin = 0;  // signed amounts
    std::int64_t diamond = 0;
    std::string requestId;  // unique per account; a repeat is answered, not applied
};

struct WalletResult {
    enum class Outcome { applied, duplicate, insufficient, noAccount };
    Outcome outcome;
    Balances balances;  // the balances after the call
};

struct LedgerRow {
    std::int64_t seq;
    std::string requestId;
    std::string reason;
    std::int64_t coinDelta, diamondDelta;
    std::int64_t coinBefore, coinAfter, diamondBefore, diamondAfter;
};

class Wallet {
  public:
    // Largest amount one change may carry, and the largest balance an account may hold.
    static constexpr std::int64_t kMaxAmount = 1'000'000'000;
    static constexpr std::int64_t kMaxBalance = 1'000'000'000'000'000;

    static WalletResult apply(db::Tx& tx, const WalletChange& change);
    static std::vector<LedgerRow> ledger(db::Tx& tx, const std::string& accountId);

    // Checks that the ledger chain of an account is whole and ends at its balances:
    // each row starts where the previous one ended, from zero. Returns "" when it holds,
    // else what is wrong.
    static std::string audit(db::Tx& tx, const std::string& accountId);
};

}  // namespace kw::server
