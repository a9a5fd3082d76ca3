// The logo quiz's game requests: "reqLevelLogo" (the levels and the account's progress),
// "reqLogoQuestionList" (the logos of a level reached) and "reqLogoUpdate" (a solved logo:
// the next unsolved logo of the current level counts, and the server pays its own amount
// for it, once).
#include "server/src/handler_tables.hpp"

#include "protocol/FieldLimits.hpp"
#include "server/src/logo/logo_rules.hpp"
#include "server/src/logo/logo_store.hpp"
#include "server/src/wallet.hpp"

namespace kw::server {
namespace {

// Larger than any level list the content may hold; a larger level is refused as invalid.
constexpr std::int64_t kMostLevels = 10000;
constexpr const char* kReason = "LogoQuiz";

// `language`, from this game: the language the names are shown in (else the account's).
struct LevelLogoRequest {
    std::string userid, ltype, language;
    static const RequestSchema<LevelLogoRequest>& schema() {
        static const auto s = RequestSchema<LevelLogoRequest>()
                                  .text("userid", &LevelLogoRequest::userid,
                                        {.allowEmpty = false, .maxLength = limits::kId})
                                  .text("ltype", &LevelLogoRequest::ltype,
                                        {.required = false, .maxLength = limits::kCode})
                                  .text("language", &LevelLogoRequest::language,
                                        {.required = false, .maxLength = limits::kLanguage});
        return s;
    }
};

struct LogoListRequest {
    std::string userid, ltype;
    std::int64_t logolevel = 0;
    static const RequestSchema<LogoListRequest>& schema() {
        static const auto s =
            RequestSchema<LogoListRequest>()
                .text("userid", &LogoListRequest::userid,
                      {.allowEmpty = false, .maxLength = limits::kId})
                .text("ltype", &LogoListRequest::ltype,
                      {.required = false, .maxLength = limits::kCode})
                .integer("logolevel", &LogoListRequest::logolevel, {.min = 0, .max = kMostLevels});
        return s;
    }
};

// `answerlogo` is one logo a report; `coin` is the client's claim, which pays nothing. A
// report of this game names its logo (`logolevel`, `logoindex`); one without counts for the
// next unsolved logo.
struct LogoUpdateRequest {
    std::string userid, ltype;
    std::int64_t answerlogo = 0, coin = 0;
    std::int64_t logolevel = -1, logoindex = -1;  // -1: not sent
    static const RequestSchema<LogoUpdateRequest>& schema() {
        static const auto s =
            RequestSchema<LogoUpdateRequest>()
                .text("userid", &LogoUpdateRequest::userid,
                      {.allowEmpty = false, .maxLength = limits::kId})
                .text("ltype", &LogoUpdateRequest::ltype,
                      {.required = false, .maxLength = limits::kCode})
                .integer("answerlogo", &LogoUpdateRequest::answerlogo, {.min = 1, .max = 1})
                .integer("coin", &LogoUpdateRequest::coin, {.min = 0, .max = limits::kMaxAmount})
                .integer("logolevel", &LogoUpdateRequest::logolevel,
                         {.min = 0, .max = kMostLevels, .required = false, .fallback = -1})
                .integer("logoindex", &LogoUpdateRequest::logoindex,
                         {.min = 0, .max = kMostLevels, .required = false, .fallback = -1});
        return s;
    }
};

std::shared_ptr<const Catalogue> catalogueOf(RequestContext& ctx) {
    auto catalogue = ctx.server.catalogue ? ctx.server.catalogue() : nullptr;
    if (!catalogue) catalogue = std::make_shared<const Catalogue>();
    return catalogue;
}

std::string localName(const std::string& language, const LogoLevel& level) {
    return language == "hindi" && !level.nameHi.empty() ? level.nameHi : level.name;
}

// The progress fields every answer carries.
nlohmann::json progressJson(const LogoRules& rules, const LogoProgress& p) {
    return {{"completeAns", rules.solvedIn(p, p.level)},
            {"totalans", rules.totalSolved(p)},
            {"completelevel", p.level},
            {"totalLevel", rules.levelCount()}};
}

Reply levelLogo(RequestContext& ctx, const LevelLogoRequest& req) {
    const auto catalogue = catalogueOf(ctx);
    const LogoRules rules(catalogue->logoLevels);
    const auto account = ctx.server.store.transact(
        [&](db::Tx& tx) { return LogoStore::read(tx, ctx.account(), false); }, db::TxMode::read);
    if (!account) return refuse(ctx, {"no_account", "no such account"});
    const LogoProgress p = rules.clamp(account->progress);
    const std::string language =
        req.language == "english" || req.language == "hindi" ? req.language : account->language;
    const std::string base = ctx.server.publicBase();
    auto list = nlohmann::json::array();
    for (const auto& level : catalogue->logoLevels)
        list.push_back(
            {{"src", absoluteUrl(base, level.src)}, {"name", localName(language, level)}});
    nlohmann::json answer = {{"status", true}, {"msg", "Logo levels."}};
    answer.update(progressJson(rules, p));
    answer["listLevel"] = std::move(list);
    return answer;
}

Reply logoQuestionList(RequestContext& ctx, const LogoListRequest& req) {
    const auto catalogue = catalogueOf(ctx);
    const LogoRules rules(catalogue->logoLevels);
    const int level = static_cast<int>(req.logolevel);
    if (level >= rules.levelCount())
        return refuse(ctx, {"unknown_level", "no logo level " + std::to_string(level)});
    const auto account = ctx.server.store.transact(
        [&](db::Tx& tx) { return LogoStore::read(tx, ctx.account(), false); }, db::TxMode::read);
    if (!account) return refuse(ctx, {"no_account", "no such account"});
    const LogoProgress p = rules.clamp(account->progress);
    if (rules.locked(p, level))
        return refuse(ctx, {"locked", "level " + std::to_string(level) + " is not reached"});
    const std::string base = ctx.server.publicBase();
    auto logos = nlohmann::json::array();
    for (const auto& logo : catalogue->logoLevels[static_cast<std::size_t>(level)].logos)
        logos.push_back(
            {{"que", absoluteUrl(base, logo.que)}, {"ans", logo.ans}, {"category", logo.category}});
    nlohmann::json answer = {{"status", true}, {"msg", "Logo list."}};
    answer.update(progressJson(rules, p));
    answer["completeAns"] = rules.solvedIn(p, level);
    answer["logolevel"] = level;
    answer["logocoin"] = ctx.server.config.logoCoins;
    answer["logoQuestionList"] = std::move(logos);
    return answer;
}

Reply logoUpdate(RequestContext& ctx, const LogoUpdateRequest& req) {
    const auto catalogue = catalogueOf(ctx);
    const LogoRules rules(catalogue->logoLevels);
    const std::int64_t coins = ctx.server.config.logoCoins;
    LogoReport report;
    if (req.logolevel >= 0) report.level = static_cast<int>(req.logolevel);
    if (req.logoindex >= 0) report.index = static_cast<int>(req.logoindex);

    struct Counted {
        LogoDecision decision;
        Balances balances;
        std::int64_t paid = 0;
    };
    const auto outcome = ctx.server.store.transact([&](db::Tx& tx) -> Outcome<Counted> {
        const std::string me = ctx.account();
        const auto account = LogoStore::read(tx, me, true);
        if (!account) return Outcome<Counted>::refused("no_account", "no such account");
        const LogoDecision decision = rules.report(account->progress, report);
        if (!decision.refusal.empty())
            return Outcome<Counted>::refused(decision.refusal, decision.detail);
        LogoStore::save(tx, me, decision.after);
        const WalletResult paid = Wallet::apply(tx, {me, kReason, coins, 0, decision.ledgerId()});
        if (paid.outcome == WalletResult::Outcome::noAccount)
            throw std::runtime_error("the account went away");
        return {.value = {decision, paid.balances,
                          paid.outcome == WalletResult::Outcome::applied ? coins : 0}};
    });
    if (outcome.refusal) return refuse(ctx, *outcome.refusal);
    const auto& counted = outcome.value;
    nlohmann::json answer = {{"status", true}, {"msg", "Logo solved."}};
    answer.update(progressJson(rules, counted.decision.after));
    answer["logolevel"] = counted.decision.level;
    answer["logoindex"] = counted.decision.index;
    // The level the logo is of: finished, it counts all its logos.
    answer["completeAns"] = rules.solvedIn(counted.decision.after, counted.decision.level);
    answer["paid"] = counted.paid;
    answer["coin"] = counted.balances.coin;
    answer["diamond"] = counted.balances.diamond;
    return answer;
}

}  // namespace

const HandlerTable& logoHandlers() {
    static const HandlerTable table = {
        route("reqLevelLogo", levelLogo),
        route("reqLogoQuestionList", logoQuestionList),
        route("reqLogoUpdate", logoUpdate),
    };
    return table;
}

}  // namespace kw::server
