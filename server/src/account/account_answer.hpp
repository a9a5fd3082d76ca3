#pragma once
// The answer of the account messages: {"flag": a daily round is open, "data": the account}.
// Pictures go out as absolute addresses behind the server's public base; the rings offered
// to a new account are the content's rings.
#include "server/src/account/account_service.hpp"
#include "server/src/catalogue.hpp"
#include "server/src/daily/daily_period.hpp"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>

namespace kw::server {

struct AnswerContext {
    std::string publicBase;
    std::shared_ptr<const Catalogue> catalogue;
    DailyStatus daily;
};

// The account object (`data`); `offerRings` fills `ring` with the content's rings, else it
// is an empty list.
nlohmann::json accountData(const AccountView& view, const AnswerContext& ctx, bool offerRings);

// {"flag", "data"} and, when given, "status".
nlohmann::json accountAnswer(const AccountView& view, const AnswerContext& ctx, bool offerRings,
                             std::optional<bool> status = std::nullopt);

// The content ring that a ring address names (by its path, whatever host it was sent with),
// "" for an empty address, nothing for anything that is not one of the content's rings.
std::optional<std::string> ringPathOf(const std::string& url, const Catalogue& catalogue);

}  // namespace kw::server
