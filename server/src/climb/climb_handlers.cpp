// The classic climb's game requests: "reqMainCategoryList", "reqSubCategoryList",
// "reqQuesionBank" (charges the entry fee and opens a climb), "reqUnlockCat" and
// "reqCoinUpdate" (every reason code checked against what the server offered).
#include "server/src/handler_tables.hpp"

#include "protocol/FieldLimits.hpp"

#include "server/src/accounts.hpp"
#include "server/src/climb/climb_coin_rules.hpp"
#include "server/src/climb/climb_draw.hpp"
#include "server/src/climb/climb_store.hpp"
#include "server/src/daily/daily_payouts.hpp"
#include "server/src/request_log.hpp"
#include "server/src/wallet.hpp"

#include <charconv>
#include <random>

namespace kw::server {
namespace {

constexpr std::int64_t kMaxAmount = limits::kMaxAmount;
static_assert(limits::kMaxAmount == Wallet::kMaxAmount);

struct MainCategoryList {
    static const RequestSchema<MainCategoryList>& schema() {
        static const auto s = RequestSchema<MainCategoryList>();
        return s;
    }
};

struct SubCategoryList {
    std::string mid, userid;
    static const RequestSchema<SubCategoryList>& schema() {
        static const auto s = RequestSchema<SubCategoryList>()
                                  .text("mid", &SubCategoryList::mid,
                                        {.allowEmpty = false, .maxLength = limits::kKey})
                                  .text("userid", &SubCategoryList::userid,
                                        {.required = false, .maxLength = limits::kId});
        return s;
    }
};

struct QuestionBankRequest {
    std::string userid, subcat, qtype, ltype, language;
    std::int64_t entryfee = 0;
    static const RequestSchema<QuestionBankRequest>& schema() {
        static const auto s =
            RequestSchema<QuestionBankRequest>()
                .text("userid", &QuestionBankRequest::userid,
                      {.allowEmpty = false, .maxLength = limits::kId})
                .text("subcat", &QuestionBankRequest::subcat,
                      {.allowEmpty = false, .maxLength = limits::kKey})
                .text("qtype", &QuestionBankRequest::qtype,
                      {.required = false, .maxLength = limits::kCode})
                .integer("entryfee", &QuestionBankRequest::entryfee, {.min = 0, .max = kMaxAmount})
                .text("ltype", &QuestionBankRequest::ltype,
                      {.required = false, .maxLength = limits::kCode})
                .text("language", &QuestionBankRequest::language,
                      {.required = false, .maxLength = limits::kLanguage});
        return s;
    }
};

struct UnlockRequest {
    std::string userid, subcat, ctype, ltype;
    std::int64_t coin = 0;
    static const RequestSchema<UnlockRequest>& schema() {
        static const auto s =
            RequestSchema<UnlockRequest>()
                .text("userid", &UnlockRequest::userid,
                      {.allowEmpty = false, .maxLength = limits::kId})
                .text("subcat", &UnlockRequest::subcat,
                      {.allowEmpty = false, .maxLength = limits::kKey})
                .integer("coin", &UnlockRequest::coin, {.min = 0, .max = kMaxAmount})
                .text("ctype", &UnlockRequest::ctype,
                      {.required = false, .maxLength = limits::kCode})
                .text("ltype", &UnlockRequest::ltype,
                      {.required = false, .maxLength = limits::kCode});
        return s;
    }
};

struct CoinUpdateRequest {
    std::string userid, ltype, ctype;
    std::int64_t coin = 0, diamond = 0, exp = 0;
    static const RequestSchema<CoinUpdateRequest>& schema() {
        static const auto s =
            RequestSchema<CoinUpdateRequest>()
                .text("userid", &CoinUpdateRequest::userid,
                      {.allowEmpty = false, .maxLength = limits::kId})
                .integer("coin", &CoinUpdateRequest::coin, {.min = 0, .max = kMaxAmount})
                .integer("diamond", &CoinUpdateRequest::diamond, {.min = 0, .max = kMaxAmount})
                .integer("exp", &CoinUpdateRequest::exp, {.min = 0, .max = kMaxAmount})
                .text("ltype", &CoinUpdateRequest::ltype,
                      {.required = false, .maxLength = limits::kCode})
                .text("ctype", &CoinUpdateRequest::ctype,
                      {.allowEmpty = false, .maxLength = limits::kCode});
        return s;
    }
};

std::shared_ptr<const Catalogue> catalogueOf(RequestContext& ctx) {
    auto catalogue = ctx.server.catalogue ? ctx.server.catalogue() : nullptr;
    if (!catalogue) catalogue = std::make_shared<const Catalogue>();
    return catalogue;
}

std::string localName(const std::string& language, const std::string& name,
                      const std::string& nameHi) {
    return language == "hindi" && !nameHi.empty() ? nameHi : name;
}

std::string accountLanguage(RequestContext& ctx) {
    return ctx.server.store.transact(
        [&](db::Tx& tx) {
            auto account = Accounts::byId(tx, ctx.account());
            return account ? account->language : std::string("english");
        },
        db::TxMode::read);
}

// The integer value of a keyword of the keyword list, when it is set and readable.
std::optional<std::int64_t> keywordInteger(KeywordList& keywords, const std::string& name) {
    const std::optional<std::string> text = keywords.value(name);
    if (!text) return std::nullopt;
    std::int64_t value = 0;
    const char* end = text->data() + text->size();
    auto [p, ec] = std::from_chars(text->data(), end, value);
    if (ec != std::errc() || p != end || value < 0 || value > kMaxAmount) return std::nullopt;
    return value;
}

nlohmann::json totalsJson(const AccountTotals& t) {
    return {{"coin", t.coin}, {"diamond", t.diamond}, {"exp", t.exp}, {"level", t.level}};
}

std::mt19937_64& drawRandom() {
    thread_local std::mt19937_64 rng{std::random_device{}()};
    return rng;
}

Reply mainCategoryList(RequestContext& ctx, const MainCategoryList&) {
    const auto catalogue = catalogueOf(ctx);
    const std::string language = accountLanguage(ctx);
    const std::string base = ctx.server.publicBase();
    auto list = nlohmann::json::array();
    for (const auto& m : catalogue->mainCategories)
        list.push_back({{"_id", m.id},
                        {"name", localName(language, m.name, m.nameHi)},
                        {"pic", absoluteUrl(base, m.pic)}});
    return nlohmann::json{
        {"status", true}, {"msg", "Main category list."}, {"maincat", std::move(list)}};
}

Reply subCategoryList(RequestContext& ctx, const SubCategoryList& req) {
    const auto catalogue = catalogueOf(ctx);
    const std::string language = accountLanguage(ctx);
    const std::string base = ctx.server.publicBase();
    auto list = nlohmann::json::array();
    for (const Stage* s : catalogue->stagesOf(req.mid))
        list.push_back({{"name", localName(language, s->name, s->nameHi)},
                        {"pic", absoluteUrl(base, s->pic)},
                        {"coinswin", s->coinswin},
                        {"diamondswin", s->diamondswin},
                        {"entryfees", s->entryfees},
                        {"unlockprice", s->unlockprice},
                        {"maincatid", s->maincatid},
                        {"coinlist", s->coinlist},
                        {"diamondlist", s->diamondlist},
                        {"explist", s->explist},
                        {"subcatid", s->subcatid},
                        {"qtype", s->qtype}});
    return nlohmann::json{
        {"status", true}, {"msg", "Sub category list."}, {"subcat", std::move(list)}};
}

Reply questionBank(RequestContext& ctx, const QuestionBankRequest& req) {
    const auto catalogue = catalogueOf(ctx);
    const Stage* stage = catalogue->stage(req.subcat);
    if (!stage) return refuse(ctx, withBalances(ctx, {"unknown_stage", "no such stage"}));
    if (req.entryfee != stage->entryfees)
        return refuse(
            ctx, withBalances(ctx, {"fee_mismatch", "entry fee " + std::to_string(req.entryfee) +
                                                        " but the stage asks " +
                                                        std::to_string(stage->entryfees)}));
    // Hindi where the stage has a Hindi bank, English otherwise.
    std::string language = req.language == "hindi" ? "hindi" : "english";
    const std::vector<Question>* bank = catalogue->bank(stage->subcatid, language);
    if (!bank || bank->empty()) {
        language = "english";
        bank = catalogue->bank(stage->subcatid, language);
    }
    if (!bank || bank->empty())
        return refuse(ctx, withBalances(ctx, {"no_questions", "the stage has no bank"}));

    const std::string base = ctx.server.publicBase();
    const auto outcome = ctx.server.store.transact([&](db::Tx& tx) -> Outcome<nlohmann::json> {
        const std::string me = ctx.account();
        const auto totals = ClimbStore::lockAccount(tx, me);
        if (!totals) return Outcome<nlohmann::json>::refused("no_account", "no such account");
        // The same request again (its answer was lost): the same climb, charged once.
        if (!ctx.clientRequestId.empty())
            if (auto prior = RequestLog::answered(tx, me, ctx.clientRequestId))
                return {.value = std::move(*prior)};
        if (!ClimbStore::isUnlocked(tx, *catalogue, me, *stage))
            return Outcome<nlohmann::json>::refused("locked", "the stage is not unlocked");
        const auto now = ctx.server.clock.now();
        if (const int cap = ctx.server.config.climbsPerHour; cap > 0)
            if (const auto oldest = ClimbStore::openedAt(tx, me, cap);
                oldest && now - *oldest < std::chrono::hours(1))
                return Outcome<nlohmann::json>::refused(
                    "climb_limit", std::to_string(cap) + " climbs opened in the last hour");
        // Checked before anything is written: the account row is locked, so the
        // balance cannot change before the fee is taken.
        if (totals->coin < stage->entryfees)
            return Outcome<nlohmann::json>::refused("insufficient_coins",
                                                    "the balance does not cover the entry fee");
        ClimbDraw draw = drawClimb(*bank, ClimbStore::history(tx, me, stage->subcatid),
                                   kClimbQuestions, drawRandom());
        std::vector<std::string> ids;
        for (const Question* q : draw.questions) ids.push_back(q->id);
        Climb climb = ClimbStore::open(tx, me, *stage, language, ids, now);
        const WalletResult paid = Wallet::apply(
            tx, {me, "EntryFee", -stage->entryfees, 0, "climb/" + climb.id + "/entry"});
        if (paid.outcome != WalletResult::Outcome::applied)  // rolls the climb back
            throw std::runtime_error("the entry fee could not be charged");
        ClimbStore::recordDraw(tx, me, stage->subcatid, draw);
        auto questions = nlohmann::json::array();
        for (const Question* q : draw.questions) questions.push_back(questionJson(*q, base));
        nlohmann::json answer = {{"status", true},
                                 {"msg", "Question bank."},
                                 {"climbid", climb.id},
                                 {"language", language},
                                 {"questionbank", std::move(questions)}};
        if (!ctx.clientRequestId.empty())
            RequestLog::record(tx, me, ctx.clientRequestId, ctx.event, answer);
        return {.value = std::move(answer)};
    });
    if (outcome.refusal) return refuse(ctx, withBalances(ctx, *outcome.refusal));
    return outcome.value;
}

Reply unlockCat(RequestContext& ctx, const UnlockRequest& req) {
    const auto catalogue = catalogueOf(ctx);
    const Stage* stage = catalogue->stage(req.subcat);
    if (!stage) return refuse(ctx, withBalances(ctx, {"unknown_stage", "no such stage"}));
    struct Unlocked {
        std::int64_t coin = 0;
        nlohmann::json unlock;
    };
    const auto outcome = ctx.server.store.transact([&](db::Tx& tx) -> Outcome<Unlocked> {
        const std::string me = ctx.account();
        auto totals = ClimbStore::lockAccount(tx, me);
        if (!totals) return Outcome<Unlocked>::refused("no_account", "no such account");
        // A stage already open is answered without charging again.
        if (!ClimbStore::isUnlocked(tx, *catalogue, me, *stage)) {
            if (req.coin != stage->unlockprice)
                return Outcome<Unlocked>::refused("price_mismatch",
                                                  "unlock price " + std::to_string(req.coin) +
                                                      " but the stage asks " +
                                                      std::to_string(stage->unlockprice));
            const WalletResult paid = Wallet::apply(
                tx, {me, "UnlockCat", -stage->unlockprice, 0, "unlock/" + stage->subcatid});
            if (paid.outcome == WalletResult::Outcome::insufficient)
                return Outcome<Unlocked>::refused("insufficient_coins",
                                                  "the balance does not cover the price");
            if (paid.outcome == WalletResult::Outcome::applied) totals->coin = paid.balances.coin;
            ClimbStore::recordUnlock(tx, me, *stage);
        }
        return {.value = {totals->coin, ClimbStore::unlockList(tx, *catalogue, me)}};
    });
    if (outcome.refusal) return refuse(ctx, withBalances(ctx, *outcome.refusal));
    return nlohmann::json{
        {"status", true},
        {"msg", "Category unlocked."},
        {"data", {{"coin", outcome.value.coin}, {"unlock", outcome.value.unlock}}}};
}

Reply coinUpdate(RequestContext& ctx, const CoinUpdateRequest& req) {
    const auto catalogue = catalogueOf(ctx);
    const auto lifelinePrice = keywordInteger(ctx.server.keywords, "Lifeline_Coin");
    // The daily modes' periods and days run on the system's time, as the login reports them.
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    const DailyPayoutRules daily = dailyPayoutRules(ctx.server, now);
    const CoinDecision decision = ctx.server.store.transact([&](db::Tx& tx) -> CoinDecision {
        const std::string me = ctx.account();
        // The same request again (its answer was lost): applied once, answered with the
        // account's totals now.
        if (!ctx.clientRequestId.empty() && RequestLog::answered(tx, me, ctx.clientRequestId)) {
            const auto totals = ClimbStore::lockAccount(tx, me);
            if (!totals) return CoinDecision::refused("no_account", "the account does not exist");
            return {.value = *totals};
        }
        CoinRuleContext rules{tx, *catalogue, me, lifelinePrice, ctx.server.clock.now(), &daily};
        CoinDecision applied = applyCoinClaim(rules, {req.ctype, req.coin, req.diamond, req.exp});
        if (!applied.refusal && !ctx.clientRequestId.empty())
            RequestLog::record(tx, me, ctx.clientRequestId, ctx.event,
                               {{"coinupdate", totalsJson(applied.value)}});
        return applied;
    });
    if (decision.refusal)
        return refuse(ctx, withBalances(ctx, {decision.refusal->reason,
                                              req.ctype + ": " + decision.refusal->detail}));
    return nlohmann::json{
        {"status", true}, {"msg", "Coin updated."}, {"coinupdate", totalsJson(decision.value)}};
}

}  // namespace

const HandlerTable& climbHandlers() {
    static const HandlerTable table = {
        route("reqMainCategoryList", mainCategoryList),
        route("reqSubCategoryList", subCategoryList),
        route("reqQuesionBank", questionBank),
        route("reqUnlockCat", unlockCat),
        route("reqCoinUpdate", coinUpdate),
    };
    return table;
}

}  // namespace kw::server
