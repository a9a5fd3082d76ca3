// Handlers that only a development server (--dev) offers: a login by a free-form device id,
// a wallet change with a reason code, and a move of the server's clock, used for local play
// and by the tests.
#include "server/src/handler_tables.hpp"

#include "server/src/accounts.hpp"
#include "server/src/clock_text.hpp"
#include "server/src/log.hpp"
#include "server/src/wallet.hpp"

namespace kw::server {
namespace {

struct DevLogin {
    std::string devid;
    std::string name;
    static const RequestSchema<DevLogin>& schema() {
        static const auto s =
            RequestSchema<DevLogin>()
                .text("devid", &DevLogin::devid, {.allowEmpty = false, .maxLength = 64})
                .text("name", &DevLogin::name, {.required = false, .maxLength = 64});
        return s;
    }
};

struct DevWallet {
    std::string userid;
    std::int64_t coin = 0;
    std::int64_t diamond = 0;
    std::string ctype;
    std::string requestid;
    static const RequestSchema<DevWallet>& schema() {
        static const auto s =
            RequestSchema<DevWallet>()
                .text("userid", &DevWallet::userid, {.allowEmpty = false, .maxLength = 64})
                .integer("coin", &DevWallet::coin, {.min = -1'000'000, .max = 1'000'000})
                .integer("diamond", &DevWallet::diamond, {.min = -1'000'000, .max = 1'000'000})
                .text("ctype", &DevWallet::ctype, {.allowEmpty = false, .maxLength = 32})
                .text("requestid", &DevWallet::requestid, {.required = false, .maxLength = 64});
        return s;
    }
};

// Stops the server's clock and moves it forward, so that a test plays a climb's time exactly
// without waiting for it ("advance_ms" 0 only stops it).
struct DevClock {
    std::int64_t advanceMs = 0;
    static const RequestSchema<DevClock>& schema() {
        static const auto s = RequestSchema<DevClock>().integer(
            "advance_ms", &DevClock::advanceMs, {.min = 0, .max = 366LL * 24 * 3600 * 1000});
        return s;
    }
};

nlohmann::json accountJson(const Account& a) {
    return {{"userid", a.id}, {"name", a.name},       {"refercode", a.referCode},
            {"coin", a.coin}, {"diamond", a.diamond}, {"level", a.level},
            {"exp", a.exp}};
}

Reply devLogin(RequestContext& ctx, const DevLogin& req) {
    bool created = false;
    const Account account = ctx.server.store.transact([&](db::Tx& tx) {
        NewAccount fields;
        fields.loginType = "dev";
        fields.externalId = req.devid;
        fields.name = req.name;
        return Accounts::findOrCreate(tx, fields, &created);
    });
    ctx.session.bind(account.id);
    Log::info("login", {{"session", ctx.session.id()},
                        {"account", account.id},
                        {"type", "dev"},
                        {"created", created}});
    return nlohmann::json{{"status", created}, {"data", accountJson(account)}};
}

Reply devWallet(RequestContext& ctx, const DevWallet& req) {
    WalletChange change{ctx.account(), req.ctype, req.coin, req.diamond,
                        req.requestid.empty() ? ctx.requestId : req.requestid};
    const WalletResult result =
        ctx.server.store.transact([&](db::Tx& tx) { return Wallet::apply(tx, change); });
    const bool applied = result.outcome == WalletResult::Outcome::applied;
    return nlohmann::json{
        {"status", applied || result.outcome == WalletResult::Outcome::duplicate},
        {"applied", applied},
        {"requestid", change.requestId},
        {"coinupdate", {{"coin", result.balances.coin}, {"diamond", result.balances.diamond}}}};
}

Reply devClock(RequestContext& ctx, const DevClock& req) {
    const std::string now =
        utcText(ctx.server.clock.advance(std::chrono::milliseconds(req.advanceMs)));
    Log::info("clock moved", {{"advance_ms", req.advanceMs}, {"now", now}});
    return nlohmann::json{{"status", true}, {"now", now}};
}

}  // namespace

const HandlerTable& devHandlers() {
    static const HandlerTable table = {
        route("reqDevLogin", devLogin, {.needsLogin = false, .devOnly = true}),
        route("reqDevWallet", devWallet, {.needsLogin = true, .devOnly = true}),
        route("reqDevClock", devClock, {.needsLogin = false, .devOnly = true}),
    };
    return table;
}

}  // namespace kw::server
