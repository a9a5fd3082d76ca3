#include "game/account_handlers.hpp"

#include "game/account_answer.hpp"
#include "game/account_service.hpp"
#include "game/daily_period.hpp"
#include "game/picture_url.hpp"
#include "log.hpp"

#include <memory>

namespace kw::server {
namespace {

constexpr TextRule kId{.allowEmpty = false, .maxLength = 128};
constexpr TextRule kOptional{.required = false, .maxLength = 256};
constexpr TextRule kName{.required = false, .maxLength = 100};
constexpr TextRule kPicture{.required = false, .maxLength = 4096};
constexpr TextRule kToken{.required = false, .maxLength = 4096};
constexpr IntRule kAmount{.min = 0, .max = 1'000'000'000, .required = false};

struct Register {
    std::string userid, name, profilepic, type, dtype, firetoken, refercode, token;
    std::int64_t coin = 0, diamond = 0;
    static const RequestSchema<Register>& schema() {
        static const auto s =
            RequestSchema<Register>()
                .text("userid", &Register::userid, kId)
                .text("name", &Register::name, kName)
                .text("profilepic", &Register::profilepic, kPicture)
                .text("type", &Register::type, {.allowEmpty = false, .maxLength = 16})
                .text("dtype", &Register::dtype, kOptional)
                .text("firetoken", &Register::firetoken, kToken)
                .integer("coin", &Register::coin, kAmount)
                .integer("diamond", &Register::diamond, kAmount)
                .text("refercode", &Register::refercode, kOptional)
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
                                  .text("language", &Login::language, kOptional)
                                  .text("token", &Login::token, kToken);
        return s;
    }
};

struct GuestRegister {
    std::string userid, name, profilepic, type, dtype, firetoken, refercode;
    std::int64_t coin = 0, diamond = 0;
    static const RequestSchema<GuestRegister>& schema() {
        static const auto s =
            RequestSchema<GuestRegister>()
                .text("userid", &GuestRegister::userid, kId)
                .text("name", &GuestRegister::name, {.allowEmpty = false, .maxLength = 100})
                .text("profilepic", &GuestRegister::profilepic, kPicture)
                .text("type", &GuestRegister::type, kOptional)
                .text("dtype", &GuestRegister::dtype, kOptional)
                .text("firetoken", &GuestRegister::firetoken, kToken)
                .integer("coin", &GuestRegister::coin, kAmount)
                .integer("diamond", &GuestRegister::diamond, kAmount)
                .text("refercode", &GuestRegister::refercode, kOptional);
        return s;
    }
};

struct GuestLogin {
    std::string userid, firetoken, language;
    static const RequestSchema<GuestLogin>& schema() {
        static const auto s = RequestSchema<GuestLogin>()
                                  .text("userid", &GuestLogin::userid, kId)
                                  .text("firetoken", &GuestLogin::firetoken, kToken)
                                  .text("language", &GuestLogin::language, kOptional);
        return s;
    }
};

struct TransferGuest {
    std::string guestuserid, userid, name, type, profilepic, ringpic, firetoken, language, token;
    static const RequestSchema<TransferGuest>& schema() {
        static const auto s =
            RequestSchema<TransferGuest>()
                .text("guestuserid", &TransferGuest::guestuserid, kId)
                .text("userid", &TransferGuest::userid, kId)
                .text("name", &TransferGuest::name, kName)
                .text("type", &TransferGuest::type, {.allowEmpty = false, .maxLength = 16})
                .text("profilepic", &TransferGuest::profilepic, kPicture)
                .text("ringpic", &TransferGuest::ringpic, kPicture)
                .text("firetoken", &TransferGuest::firetoken, kToken)
                .text("language", &TransferGuest::language, kOptional)
                .text("token", &TransferGuest::token, kToken);
        return s;
    }
};

struct RingUpdate {
    std::string userid, ringpic;
    static const RequestSchema<RingUpdate>& schema() {
        static const auto s = RequestSchema<RingUpdate>()
                                  .text("userid", &RingUpdate::userid, kId)
                                  .text("ringpic", &RingUpdate::ringpic, {.maxLength = 1024});
        return s;
    }
};

struct ChangeLanguage {
    std::string userid, type, language;
    static const RequestSchema<ChangeLanguage>& schema() {
        static const auto s = RequestSchema<ChangeLanguage>()
                                  .text("userid", &ChangeLanguage::userid, kId)
                                  .text("type", &ChangeLanguage::type, kOptional)
                                  .text("language", &ChangeLanguage::language,
                                        {.allowEmpty = false, .maxLength = 16});
        return s;
    }
};

struct PortalVisit {
    std::string userid, ltype;
    static const RequestSchema<PortalVisit>& schema() {
        static const auto s = RequestSchema<PortalVisit>()
                                  .text("userid", &PortalVisit::userid, kId)
                                  .text("ltype", &PortalVisit::ltype, kOptional);
        return s;
    }
};

// What every handler of this file shares.
struct Shared {
    ServerContext& server;
    const IdentityVerifier* verifier;
    AccountService accounts;
    DailyPeriod daily;

    AnswerContext answerContext(const AccountView& view) const {
        const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
        return {server.publicBase(), server.catalogue(),
                daily.status(now, view.dailyPeriod, view.dailyRounds)};
    }

    // The identity the token proves for `userId`; nothing when there is no provider, the
    // token is unknown, or it belongs to someone else.
    std::optional<VerifiedIdentity> confirm(const std::string& token,
                                            const std::string& userId) const {
        if (!verifier || token.empty()) return std::nullopt;
        auto identity = verifier->verify(token);
        if (!identity || (!userId.empty() && identity->userId != userId)) return std::nullopt;
        return identity;
    }

    // The balances of a new account: the server's, except that a development server takes
    // those of the development sign-in.
    std::pair<std::int64_t, std::int64_t> startBalances(std::int64_t coin,
                                                        std::int64_t diamond) const {
        if (server.config.dev && (coin > 0 || diamond > 0)) return {coin, diamond};
        return {server.config.startCoin, server.config.startDiamond};
    }
};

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

}  // namespace

void addAccountHandlers(Dispatcher& dispatcher, ServerContext& server,
                        const IdentityVerifier* verifier) {
    auto shared = std::make_shared<Shared>(
        Shared{server, verifier, AccountService(server.store, server.catalogue),
               DailyPeriod(std::chrono::seconds(server.config.dailyPeriodSeconds))});
    if (!verifier) Log::warn("no identity provider: social and game-platform sign-ins are refused");

    dispatcher.add<Register>(
        "reqRegister", {.needsLogin = false},
        [shared](RequestContext& ctx, const Register& r) -> Reply {
            if (!socialType(r.type)) return refuse(ctx, kLoginType);
            const std::string token = tokenOf(r.token, r.profilepic);
            std::string name = r.name;
            const bool devTestLogin = shared->server.config.dev && r.type == "google" &&
                                      r.userid == kDevTestLogin && token.empty();
            if (!devTestLogin) {
                const auto identity = shared->confirm(token, r.userid);
                if (!identity) return refuse(ctx, kUnverified);
                if (name.empty()) name = identity->name;
            }
            Registration reg;
            reg.loginType = r.type;
            reg.externalId = r.userid;
            reg.name = name.empty() ? r.userid : name;
            reg.profilePic = storablePictureUrl(r.profilepic, token);
            reg.friendCode = r.refercode;
            std::tie(reg.coin, reg.diamond) = shared->startBalances(r.coin, r.diamond);
            bool created = false;
            const AccountView view = shared->accounts.registerAccount(reg, &created);
            ctx.session.bind(view.account.id);
            logLogin(ctx, view, created);
            return accountAnswer(view, shared->answerContext(view), created, created);
        });

    dispatcher.add<Login>(
        "reqLogin", {.needsLogin = false}, [shared](RequestContext& ctx, const Login& r) -> Reply {
            std::optional<AccountView> view;
            if (shared->server.config.dev && r.token.empty()) {
                // The development test sign-in logs in again by its fixed name or its id.
                auto test = shared->accounts.byLogin("google", kDevTestLogin);
                if (test && (r.userid == kDevTestLogin || r.userid == test->account.id))
                    view = std::move(test);
                if (!view) return refuse(ctx, kUnverified);
            } else {
                const auto identity = shared->confirm(r.token, "");
                if (!identity) return refuse(ctx, kUnverified);
                if (r.userid == identity->userId) {
                    view = shared->accounts.byLogin("facebook", identity->userId);
                    if (!view) view = shared->accounts.byLogin("google", identity->userId);
                } else {
                    // The game platform's silent login names the account by the server's id.
                    auto byId = shared->accounts.byId(r.userid);
                    if (byId && socialType(byId->account.loginType) &&
                        byId->account.externalId == identity->userId)
                        view = std::move(byId);
                    else
                        return refuse(ctx, kUnverified);
                }
                if (!view)
                    return refuse(
                        ctx, {"no_account", "no account for this sign-in", RefusalKind::signIn});
            }
            if (shared->accounts.setLanguage(view->account.id, r.language))
                view->account.language = r.language;
            ctx.session.bind(view->account.id);
            logLogin(ctx, *view, false);
            return accountAnswer(*view, shared->answerContext(*view), false);
        });

    dispatcher.add<GuestRegister>(
        "reqGuestRegister", {.needsLogin = false},
        [shared](RequestContext& ctx, const GuestRegister& r) -> Reply {
            if (!r.type.empty() && r.type != "guest") return refuse(ctx, kLoginType);
            Registration reg;
            reg.loginType = "guest";
            reg.externalId = r.userid;
            reg.name = r.name;
            reg.friendCode = r.refercode;
            std::tie(reg.coin, reg.diamond) = shared->startBalances(r.coin, r.diamond);
            bool created = false;
            const AccountView view = shared->accounts.registerAccount(reg, &created);
            ctx.session.bind(view.account.id);
            logLogin(ctx, view, created);
            // The ring choice follows a guest registration, so the rings are offered.
            return accountAnswer(view, shared->answerContext(view), true);
        });

    dispatcher.add<GuestLogin>(
        "reqGuestLogin", {.needsLogin = false},
        [shared](RequestContext& ctx, const GuestLogin& r) -> Reply {
            auto view = shared->accounts.byLogin("guest", r.userid);
            if (!view)
                return refuse(
                    ctx, {"no_account", "no guest account for this device", RefusalKind::signIn});
            if (shared->accounts.setLanguage(view->account.id, r.language))
                view->account.language = r.language;
            ctx.session.bind(view->account.id);
            logLogin(ctx, *view, false);
            return accountAnswer(*view, shared->answerContext(*view), false);
        });

    // The connection must be logged in as the guest; `userid` names the social identity,
    // which the token proves, so the dispatcher's own-account check does not apply here.
    dispatcher.add<TransferGuest>(
        "reqTransferGuest", {.needsLogin = false},
        [shared](RequestContext& ctx, const TransferGuest& r) -> Reply {
            if (!socialType(r.type)) return refuse(ctx, kLoginType);
            const auto bound = ctx.session.account();
            if (!bound)
                return refuse(ctx,
                              {"not_logged_in", "log in as the guest first", RefusalKind::signIn});
            const std::string token = tokenOf(r.token, r.profilepic);
            const auto identity = shared->confirm(token, r.userid);
            if (!identity) return refuse(ctx, kUnverified);

            TransferRequest t;
            t.boundAccount = *bound;
            t.guestId = r.guestuserid;
            t.loginType = r.type;
            t.externalId = r.userid;
            t.name = r.name.empty() ? identity->name : r.name;
            t.profilePic = storablePictureUrl(r.profilepic, token);
            t.language = r.language == "english" || r.language == "hindi" ? r.language : "";
            const TransferResult result = shared->accounts.transferGuest(t);
            if (result.outcome == TransferResult::Outcome::refused)
                return refuse(ctx, {"transfer", result.why, RefusalKind::signIn});
            const AccountView& view = *result.view;
            // A guest without a ring of its own takes the one it sends, when it is a content ring.
            AccountView shown = view;
            if (shown.account.ringPic.empty()) {
                const auto catalogue = shared->server.catalogue();
                if (const auto ring = catalogue ? ringPathOf(r.ringpic, *catalogue) : std::nullopt;
                    ring && !ring->empty()) {
                    shared->accounts.setRing(view.account.id, *ring);
                    shown.account.ringPic = *ring;
                }
            }
            ctx.session.bind(view.account.id);
            static const char* kOutcome[] = {"moved", "merged", "repeated", "refused"};
            Log::info("guest transferred",
                      {{"session", ctx.session.id()},
                       {"guest", r.guestuserid},
                       {"account", view.account.id},
                       {"type", view.account.loginType},
                       {"outcome", kOutcome[static_cast<int>(result.outcome)]}});
            return accountAnswer(shown, shared->answerContext(shown), false);
        });

    auto ringUpdate = [shared](RequestContext& ctx, const RingUpdate& r) -> Reply {
        const auto catalogue = shared->server.catalogue();
        const auto ring = catalogue ? ringPathOf(r.ringpic, *catalogue) : std::nullopt;
        if (!ring) return nlohmann::json{{"status", false}, {"msg", "unknown ring"}};
        shared->accounts.setRing(ctx.account(), *ring);
        return nlohmann::json{
            {"ringpic", ring->empty() ? "" : absoluteUrl(shared->server.publicBase(), *ring)}};
    };
    dispatcher.add<RingUpdate>("reqRingUpdate", {}, ringUpdate);
    dispatcher.add<RingUpdate>("reqGuestRingUpdate", {}, ringUpdate);

    dispatcher.add<ChangeLanguage>(
        "reqChangeLanguage", {}, [shared](RequestContext& ctx, const ChangeLanguage& r) -> Reply {
            if (!shared->accounts.setLanguage(ctx.account(), r.language))
                return nlohmann::json{{"status", false}, {"msg", "unknown language"}};
            return nlohmann::json{{"language", r.language}};
        });

    auto portal = [shared](std::string name) {
        return [shared, name](RequestContext& ctx, const PortalVisit&) -> Reply {
            return nlohmann::json{{"visits", shared->accounts.countVisit(ctx.account(), name)}};
        };
    };
    dispatcher.add<PortalVisit>("reqGameZop", {}, portal("gamezop"));
    dispatcher.add<PortalVisit>("reqQureka", {}, portal("qureka"));
}

}  // namespace kw::server
