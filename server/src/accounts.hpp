#pragma once
// Player accounts. Ids are 128 random bits from the CSPRNG, so they cannot be guessed from
// another player's id or from the login identity.
#include "server/src/store/store.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace kw::server {

struct Account {
    std::string id;
    std::string loginType;   // "guest", "facebook", "google", "dev"
    std::string externalId;  // the identity at that login service
    std::string name;
    std::string profilePic;
    std::string ringPic;
    std::string referCode;
    std::string language = "english";
    std::int64_t coin = 0;
    std::int64_t diamond = 0;
    std::int64_t level = 1;
    std::int64_t exp = 0;
};

struct NewAccount {
    std::string loginType;
    std::string externalId;
    std::string name;
    std::string profilePic;
    std::string language = "english";
};

class Accounts {
  public:
    static std::optional<Account> byId(db::Tx& tx, const std::string& id);
    static std::optional<Account> byLogin(db::Tx& tx, const std::string& loginType,
                                          const std::string& externalId);
    // Creates the account with zero balances; the first balances are given through the
    // wallet, so that they appear in the ledger too.
    static Account create(db::Tx& tx, const NewAccount& fields);
    // The account of that login, created when it does not exist yet.
    static Account findOrCreate(db::Tx& tx, const NewAccount& fields, bool* created = nullptr);
};

}  // namespace kw::server
