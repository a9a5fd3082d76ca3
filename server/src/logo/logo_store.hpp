#pragma once
// What the server keeps of the logo quiz, inside the caller's transaction: per account, the
// current level and the logos solved in it (table logo_progress). The logos paid are in the
// wallet's ledger under "logo/<level>/<index>".
#include "server/src/logo/logo_rules.hpp"
#include "server/src/store/store.hpp"

#include <optional>
#include <string>

namespace kw::server {

struct LogoAccount {
    std::string language;
    LogoProgress progress;
};

class LogoStore {
  public:
    // The account's language and progress; with `lock` the account row stays locked until
    // the transaction ends, so that the reports of one account count one after another on
    // every server node. Nothing when there is no such account.
    static std::optional<LogoAccount> read(db::Tx& tx, const std::string& accountId, bool lock);
    static void save(db::Tx& tx, const std::string& accountId, const LogoProgress& progress);
};

}  // namespace kw::server
