// The account messages: "reqRegister", "reqLogin", "reqGuestRegister", "reqGuestLogin",
// "reqTransferGuest", "reqRingUpdate", "reqGuestRingUpdate", "reqChangeLanguage", and the
// portal visit counters "reqGameZop" and "reqQureka". A login or registration binds the
// connection to its account; a social or game-platform identity is taken only with an access
// token that the server's identity verifier confirms for that user (without one, such sign-ins
// are refused).
#include "server/src/handler_tables.hpp"

#include "protocol/FieldLimits.hpp"

#include "server/src/account/account_answer.hpp"
#include "server/src/account/account_service.hpp"
#include "server/src/account/picture_url.hpp"
#include "server/src/daily/daily_period.hpp"
#include "server/src/log.hpp"

#include <memory>

namespace kw::server {
namespace {

// The fixed development login of the game's test sign-in, accepted without a token by a
// development server only.
constexpr const char* kDevTestLogin = "Test_1";

// The lengths come from the one table of limits that the game's input fields use too.
constexpr TextRule kId{.allowEmpty = false, .maxLength = limits::kId, .accepts = limits::IsIdText};
constexpr TextRule kOptional{.required = false, .maxLength = limits::kText};
constexpr TextRule kName{.required = false, .maxLength = limits::kName};
constexpr TextRule kPicture{.required = false, .maxLength = limits::kPicture};
constexpr TextRule kToken{.required = false, .maxLength = limits::kToken};
constexpr TextRule kCode{.allowEmpty = false, .maxLength = limits::kCode};
constexpr TextRule kOptionalCode{.required = false, .maxLength = limits::kCode};
constexpr TextRule kLanguage{.required = false, .maxLength = limits::kLanguage};
constexpr TextRule kReferralCode{.required = false, .maxLength = limits::kReferralCode};
constexpr IntRule kAmount{.min = 0, .max = limits::kMaxAmount, .required = false};

struct Register {
    std::string userid, name, profilepic, type, dtype, firetoken, refercode, token;
    std::int64_t coin = 0, diamond = 0;
    static const RequestSchema<Register>& schema() {
        static const auto s = RequestSchema<Register>()
                                  .text("userid", &Register::userid, kId)
                                  .text("name", &Register::name, kName)
                                  .text("profilepic", &Register::profilepic, kPicture)
                                  .text("type", &Register::type, kCode)
                                  .text("dtype", &Register::dtype, kOptional)
                                  .text("firetoken", &Register::firetoken, kToken)
                                  .integer("coin", &Register::coin, kAmount)
                                  .integer("diamond", &Register::diamond, kAmount)
                                  .text("refercode", &Register::refercode, kReferralCode)
                                  .text("token", &Register::token, kToken);
        return s;
    }
};

struct Login {
    std::string userid, firetoken, language, token;
    static const RequestSchema<Login>& schema() {
        static const auto s = RequestSchema<Login>()
                                  .text("userid", &Login::userid, kId)
                                  .text("firetoken", &Login::firetoken, kToken)
                                  .text("language", &Login::language, kLanguage)
                                  .text("token", &Login::token, kToken);
        return s;
    }
};

struct GuestRegister {
    std::string userid, name, profilepic, type, dtype, firetoken, refercode;
    std::int64_t coin = 0, diamond = 0;
    static const RequestSchema<GuestRegister>& schema() {
        static const auto s = RequestSchema<GuestRegister>()
                                  .text("userid", &GuestRegister::userid, kId)
                                  .text("name", &GuestRegister::name,
                                        {.allowEmpty = false, .maxLength = limits::kName})
                                  .text("profilepic", &GuestRegister::profilepic, kPicture)
                                  .text("type", &GuestRegister::type, kOptionalCode)
                                  .text("dtype", &GuestRegister::dtype, kOptional)
                                  .text("firetoken", &GuestRegister::firetoken, kToken)
                                  .integer("coin", &GuestRegister::coin, kAmount)
                                  .integer("diamond", &GuestRegister::diamond, kAmount)
                                  .text("refercode", &GuestRegister::refercode, kReferralCode);
        return s;
    }
};

struct GuestLogin {
    std::string userid, firetoken, language;
    static const RequestSchema<GuestLogin>& schema() {
        static const auto s = RequestSchema<GuestLogin>()
                                  .text("userid", &GuestLogin::userid, kId)
                                  .text("firetoken", &GuestLogin::firetoken, kToken)
                                  .text("language", &GuestLogin::language, kLanguage);
        return s;
    }
};

struct TransferGuest {
    std::string guestuserid, userid, name, type, profilepic, ringpic, firetoken, language, token;
    static const RequestSchema<TransferGuest>& schema() {
        static const auto s = RequestSchema<TransferGuest>()
                                  .text("guestuserid", &TransferGuest::guestuserid, kId)
                                  .text("userid", &TransferGuest::userid, kId)
                                  .text("name", &TransferGuest::name, kName)
                                  .text("type", &TransferGuest::type, kCode)
                                  .text("profilepic", &TransferGuest::profilepic, kPicture)
                                  .text("ringpic", &TransferGuest::ringpic, kPicture)
                                  .text("firetoken", &TransferGuest::firetoken, kToken)
                                  .text("language", &TransferGuest::language, kLanguage)
                                  .text("token", &TransferGuest::token, kToken);
        return s;
    }
};

struct RingUpdate {
    std::string userid, ringpic;
    static const RequestSchema<RingUpdate>& schema() {
        static const auto s =
            RequestSchema<RingUpdate>()
                .text("userid", &RingUpdate::userid, kId)
                .text("ringpic", &RingUpdate::ringpic, {.maxLength = limits::kPicture});
        return s;
    }
};

struct ChangeLanguage {
    std::string userid, type, language;
    static const RequestSchema<ChangeLanguage>& schema() {
        static const auto s = RequestSchema<ChangeLanguage>()
                                  .text("userid", &ChangeLanguage::userid, kId)
                                  .text("type", &ChangeLanguage::type, kOptionalCode)
                                  .text("language", &ChangeLanguage::language,
                                        {.allowEmpty = false, .maxLength = limits::kLanguage});
        return s;
    }
};

struct PortalVisit {
    std::string userid, ltype;
    static const RequestSchema<PortalVisit>& schema() {
        static const auto s = RequestSchema<PortalVisit>()
                                  .text("userid", &PortalVisit::userid, kId)
                                  .text("ltype", &PortalVisit::ltype, kOptionalCode);
        return s;
    }
};

AccountService accountsOf(const RequestContext& ctx) {
    const ServerConfig& c = ctx.server.config;
    return AccountService(ctx.server.store, ctx.server.catalogue,
                          RewardAmounts{c.referRewardCoin, c.referRewardDiamond, c.socialRewardCoin,
                                        c.socialRewardDiamond});
}

AnswerContext answerContext(const RequestContext& ctx, const AccountView& view) {
    const DailyPeriod daily(std::chrono::seconds(ctx.server.config.dailyPeriodSeconds));
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    return {ctx.server.publicBase(), ctx.server.catalogue(),
            daily.status(now, view.dailyPeriod, view.dailyRounds)};
}

// The identity the token proves for `userId`; nothing when there is no provider, the token
// is unknown, or it belongs to someone else.
std::optional<VerifiedIdentity> confirm(const RequestContext& ctx, const std::string& token,
                                        const std::string& userId) {
    const IdentityVerifier* verifier = ctx.server.verifier;
    if (!verifier || token.empty()) return std::nullopt;
    auto identity = verifier->verify(token);
    if (!identity || (!userId.empty() && identity->userId != userId)) return std::nullopt;
    return identity;
}

// The balances of a new account: the server's, except that a development server takes those
// of the development sign-in.
std::pair<std::int64_t, std::int64_t> startBalances(const RequestContext& ctx, std::int64_t coin,
                                                    std::int64_t diamond) {
    const ServerConfig& config = ctx.server.config;
    if (config.dev && (coin > 0 || diamond > 0)) return {coin, diamond};
    return {config.startCoin, config.startDiamond};
}

// The sign-in refusals that several messages share.
const Refusal kUnverified{"unverified", "the sign-in could not be confirmed", RefusalKind::signIn};
const Refusal kLoginType{"login_type", "unknown login type", RefusalKind::signIn};

void logLogin(RequestContext& ctx, const AccountView& view, bool created) {
    Log::info("login", {{"session", ctx.session.id()},
                        {"account", view.account.id},
                        {"type", view.account.loginType},
                        {"created", created}});
}

bool socialType(const std::string& type) {
    return type == "facebook" || type == "google";
}

// The access token of a social request: the added field, else the picture address's.
std::string tokenOf(const std::string& token, const std::string& profilepic) {
    return token.empty() ? accessTokenOf(profilepic) : token;
}

Reply registerAccount(RequestContext& ctx, const Register& r) {
    AccountService accounts = accountsOf(ctx);
    if (!socialType(r.type)) return refuse(ctx, kLoginType);
    const std::string token = tokenOf(r.token, r.profilepic);
    std::string name = r.name;
    const bool devTestLogin =
        ctx.server.config.dev && r.type == "google" && r.userid == kDevTestLogin && token.empty();
    if (!devTestLogin) {
        const auto identity = confirm(ctx, token, r.userid);
        if (!identity) return refuse(ctx, kUnverified);
        if (name.empty()) name = identity->name;
    }
    Registration reg;
    reg.loginType = r.type;
    reg.externalId = r.userid;
    reg.name = name.empty() ? r.userid : name;
    reg.profilePic = storablePictureUrl(r.profilepic, token);
    reg.friendCode = r.refercode;
    std::tie(reg.coin, reg.diamond) = startBalances(ctx, r.coin, r.diamond);
    bool created = false;
    const AccountView view = accounts.registerAccount(reg, &created);
    ctx.session.bind(view.account.id);
    logLogin(ctx, view, created);
    return accountAnswer(view, answerContext(ctx, view), created, created);
}

Reply login(RequestContext& ctx, const Login& r) {
    AccountService accounts = accountsOf(ctx);
    std::optional<AccountView> view;
    if (ctx.server.config.dev && r.token.empty()) {
        // The development test sign-in logs in again by its fixed name or its id.
        auto test = accounts.byLogin("google", kDevTestLogin);
        if (test && (r.userid == kDevTestLogin || r.userid == test->account.id))
            view = std::move(test);
        if (!view) return refuse(ctx, kUnverified);
    } else {
        const auto identity = confirm(ctx, r.token, "");
        if (!identity) return refuse(ctx, kUnverified);
        if (r.userid == identity->userId) {
            view = accounts.byLogin("facebook", identity->userId);
            if (!view) view = accounts.byLogin("google", identity->userId);
        } else {
            // The game platform's silent login names the account by the server's id.
            auto byId = accounts.byId(r.userid);
            if (byId && socialType(byId->account.loginType) &&
                byId->account.externalId == identity->userId)
                view = std::move(byId);
            else
                return refuse(ctx, kUnverified);
        }
        if (!view)
            return refuse(ctx, {"no_account", "no account for this sign-in", RefusalKind::signIn});
    }
    if (accounts.setLanguage(view->account.id, r.language)) view->account.language = r.language;
    ctx.session.bind(view->account.id);
    logLogin(ctx, *view, false);
    return accountAnswer(*view, answerContext(ctx, *view), false);
}

Reply guestRegister(RequestContext& ctx, const GuestRegister& r) {
    AccountService accounts = accountsOf(ctx);
    if (!r.type.empty() && r.type != "guest") return refuse(ctx, kLoginType);
    Registration reg;
    reg.loginType = "guest";
    reg.externalId = r.userid;
    reg.name = r.name;
    reg.friendCode = r.refercode;
    std::tie(reg.coin, reg.diamond) = startBalances(ctx, r.coin, r.diamond);
    bool created = false;
    const AccountView view = accounts.registerAccount(reg, &created);
    ctx.session.bind(view.account.id);
    logLogin(ctx, view, created);
    // The ring choice follows a guest registration, so the rings are offered.
    return accountAnswer(view, answerContext(ctx, view), true);
}

Reply guestLogin(RequestContext& ctx, const GuestLogin& r) {
    AccountService accounts = accountsOf(ctx);
    auto view = accounts.byLogin("guest", r.userid);
    if (!view)
        return refuse(ctx, {"no_account", "no guest account for this device", RefusalKind::signIn});
    if (accounts.setLanguage(view->account.id, r.language)) view->account.language = r.language;
    ctx.session.bind(view->account.id);
    logLogin(ctx, *view, false);
    return accountAnswer(*view, answerContext(ctx, *view), false);
}

// The connection must be logged in as the guest; `userid` names the social identity, which
// the token proves, so the dispatcher's own-account check does not apply here.
Reply transferGuest(RequestContext& ctx, const TransferGuest& r) {
    AccountService accounts = accountsOf(ctx);
    if (!socialType(r.type)) return refuse(ctx, kLoginType);
    const auto bound = ctx.session.account();
    if (!bound)
        return refuse(ctx, {"not_logged_in", "log in as the guest first", RefusalKind::signIn});
    const std::string token = tokenOf(r.token, r.profilepic);
    const auto identity = confirm(ctx, token, r.userid);
    if (!identity) return refuse(ctx, kUnverified);

    TransferRequest t;
    t.boundAccount = *bound;
    t.guestId = r.guestuserid;
    t.loginType = r.type;
    t.externalId = r.userid;
    t.name = r.name.empty() ? identity->name : r.name;
    t.profilePic = storablePictureUrl(r.profilepic, token);
    t.language = r.language == "english" || r.language == "hindi" ? r.language : "";
    const TransferResult result = accounts.transferGuest(t);
    if (result.outcome == TransferResult::Outcome::refused)
        return refuse(ctx, {"transfer", result.why, RefusalKind::signIn});
    const AccountView& view = *result.view;
    // A guest without a ring of its own takes the one it sends, when it is a content ring.
    AccountView shown = view;
    if (shown.account.ringPic.empty()) {
        const auto catalogue = ctx.server.catalogue();
        if (const auto ring = catalogue ? ringPathOf(r.ringpic, *catalogue) : std::nullopt;
            ring && !ring->empty()) {
            accounts.setRing(view.account.id, *ring);
            shown.account.ringPic = *ring;
        }
    }
    ctx.session.bind(view.account.id);
    static const char* kOutcome[] = {"moved", "merged", "repeated", "refused"};
    Log::info("guest transferred", {{"session", ctx.session.id()},
                                    {"guest", r.guestuserid},
                                    {"account", view.account.id},
                                    {"type", view.account.loginType},
                                    {"outcome", kOutcome[static_cast<int>(result.outcome)]}});
    return accountAnswer(shown, answerContext(ctx, shown), false);
}

Reply ringUpdate(RequestContext& ctx, const RingUpdate& r) {
    const auto catalogue = ctx.server.catalogue();
    const auto ring = catalogue ? ringPathOf(r.ringpic, *catalogue) : std::nullopt;
    if (!ring) return nlohmann::json{{"status", false}, {"msg", "unknown ring"}};
    accountsOf(ctx).setRing(ctx.account(), *ring);
    return nlohmann::json{
        {"ringpic", ring->empty() ? "" : absoluteUrl(ctx.server.publicBase(), *ring)}};
}

Reply changeLanguage(RequestContext& ctx, const ChangeLanguage& r) {
    if (!accountsOf(ctx).setLanguage(ctx.account(), r.language))
        return nlohmann::json{{"status", false}, {"msg", "unknown language"}};
    return nlohmann::json{{"language", r.language}};
}

Reply countVisit(RequestContext& ctx, const std::string& portal) {
    return nlohmann::json{{"visits", accountsOf(ctx).countVisit(ctx.account(), portal)}};
}

Reply gameZopVisit(RequestContext& ctx, const PortalVisit&) {
    return countVisit(ctx, "gamezop");
}

Reply qurekaVisit(RequestContext& ctx, const PortalVisit&) {
    return countVisit(ctx, "qureka");
}

}  // namespace

const HandlerTable& accountHandlers() {
    static const HandlerTable table = {
        route("reqRegister", registerAccount, {.needsLogin = false}),
        route("reqLogin", login, {.needsLogin = false}),
        route("reqGuestRegister", guestRegister, {.needsLogin = false}),
        route("reqGuestLogin", guestLogin, {.needsLogin = false}),
        route("reqTransferGuest", transferGuest, {.needsLogin = false}),
        route("reqRingUpdate", ringUpdate),
        route("reqGuestRingUpdate", ringUpdate),
        route("reqChangeLanguage", changeLanguage),
        route("reqGameZop", gameZopVisit),
        route("reqQureka", qurekaVisit),
    };
    return table;
}

}  // namespace kw::server
