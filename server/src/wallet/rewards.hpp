#pragma once
// The rewards the server keeps for an account until it claims them, shown to the player as
// mail: a refer reward for the owner of the referral code a new account registered with, and
// a social reward at an account's first social sign-in. Each is made once (one refer reward
// per new account, one social reward per account) and paid once, by the server's own amounts.
#include "server/src/store/store.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kw::server {

struct RewardAmounts {
    std::int64_t referCoin = 0, referDiamond = 0;
    std::int64_t socialCoin = 0, socialDiamond = 0;
};

struct Reward {
    std::string id;
    std::string account;
    std::string kind;  // "refer" or "social"
    std::string name;  // "refer": the name of the player who registered with the code
    std::int64_t coin = 0;
    std::int64_t diamond = 0;
    bool claimed = false;
};

class Rewards {
  public:
    // The most unclaimed rewards one answer lists.
    static constexpr std::size_t kListed = 100;

    // Inside the registration's transaction. Nothing is made twice for the same new account.
    static void grantRefer(db::Tx& tx, const RewardAmounts& amounts, const std::string& owner,
                           const std::string& newAccount, const std::string& newName);
    static void grantSocial(db::Tx& tx, const RewardAmounts& amounts, const std::string& account);
    // A guest merged into an existing account: its unclaimed rewards go with it.
    static void moveUnclaimed(db::Tx& tx, const std::string& from, const std::string& to);

    // The account's unclaimed rewards, newest first.
    static std::vector<Reward> unclaimed(db::Tx& tx, const std::string& account);
    // The reward, its row locked until the transaction ends.
    static std::optional<Reward> lock(db::Tx& tx, const std::string& id);
    static void markClaimed(db::Tx& tx, const std::string& id);
};

}  // namespace kw::server
