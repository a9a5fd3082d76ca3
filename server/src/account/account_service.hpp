#pragma once
// The account operations of the login messages, each one store transaction: registration
// (with the starting balances and a friend's referral code), look-ups by login or id, the
// language, the ring, the portal visit counters and the move of a guest account to a social
// identity.
#include "server/src/accounts.hpp"
#include "server/src/catalogue.hpp"
#include "server/src/store/store.hpp"
#include "server/src/wallet/rewards.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kw::server {

// An account with everything its answers show.
struct AccountView {
    Account account;
    bool isAds = true;
    bool removeAd = false;
    std::int64_t dailyPeriod = 0;
    std::int64_t dailyRounds = 0;
    nlohmann::json unlock = nlohmann::json::array();  // {catid, flag, coin} per unlocked stage
};

struct Registration {
    std::string loginType;  // "facebook", "google" or "guest"
    std::string externalId;
    std::string name;
    std::string profilePic;  // already storable (no token)
    std::string language = "english";
    std::string friendCode;  // a friend's referral code, or ""
    std::int64_t coin = 0;   // the starting balances
    std::int64_t diamond = 0;
};

struct TransferRequest {
    std::string boundAccount;  // the account the connection is logged in as
    std::string guestId;
    std::string loginType;  // "facebook" or "google"
    std::string externalId;
    std::string name;
    std::string profilePic;  // already storable
    std::string language;    // "" keeps the guest's
};

struct TransferResult {
    enum class Outcome { moved, merged, repeated, refused };
    Outcome outcome = Outcome::refused;
    std::optional<AccountView> view;  // the social account
    std::string why;                  // for a refusal
};

class AccountService {
  public:
    // `rewards`: the amounts of the reward mails that registrations and transfers leave.
    AccountService(db::Store& store, std::function<std::shared_ptr<const Catalogue>()> catalogue,
                   RewardAmounts rewards = {})
        : store_(store), catalogue_(std::move(catalogue)), rewards_(rewards) {}

    // The account of the login, created (with the balances and referral) when it is new.
    // `created` tells which. A friend's code leaves a refer reward for the friend, a new
    // social account a social reward for itself.
    AccountView registerAccount(const Registration& r, bool* created);

    std::optional<AccountView> byLogin(const std::string& loginType, const std::string& externalId);
    std::optional<AccountView> byId(const std::string& id);

    // "english" or "hindi"; false for another value.
    bool setLanguage(const std::string& id, const std::string& language);
    // Sets the ring picture path ("" for none).
    void setRing(const std::string& id, const std::string& path);
    // Counts one visit of `portal` by the account; returns its visits so far.
    std::int64_t countVisit(const std::string& id, const std::string& portal);

    // Moves the guest account to the social identity, once. When the identity has no
    // account yet the guest account itself becomes it (same id, so its balances, ledger,
    // level, unlocks and progress stay whole); otherwise the guest's balances, unlocks,
    // experience (the level follows it), visits and referrals are added to the existing account and
    // the guest is retired. A repeat of a finished transfer to the same identity answers without
    // moving again. A guest that becomes a social account gets the social reward; one that
    // merges takes its unclaimed rewards along.
    TransferResult transferGuest(const TransferRequest& t);

    // The referrer recorded for an account, or "".
    std::string referrerOf(const std::string& id);

    std::optional<AccountView> load(db::Tx& tx, const std::string& id) const;

  private:
    db::Store& store_;
    std::function<std::shared_ptr<const Catalogue>()> catalogue_;
    RewardAmounts rewards_;
};

}  // namespace kw::server
