#pragma once
// What the server answered to each request that carried the game's own "requestid": the game
// sends a wallet request again when its answer was lost (a dropped connection, a restart), and
// the repeat is answered from here instead of being applied again. Written in the transaction
// that made the change, so that a change and its record are both there or neither is.
#include "server/src/store/store.hpp"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace kw::server {

class RequestLog {
  public:
    // Rows kept per account; older ones go (the game keeps far fewer requests unanswered).
    static constexpr int kKeptPerAccount = 1000;

    // The answer given to the account's request of that id, when there was one.
    static std::optional<nlohmann::json> answered(db::Tx& tx, const std::string& accountId,
                                                  const std::string& requestId);
    static void record(db::Tx& tx, const std::string& accountId, const std::string& requestId,
                       const std::string& event, const nlohmann::json& answer);
};

}  // namespace kw::server
