#pragma once
// What a request handler sees: the server's parts, the request's own context, its reply,
// refuse(), the one way every refusal is logged and counted, and route(), a row of a message
// group's handler table.
#include "server/src/catalogue.hpp"
#include "server/src/config.hpp"
#include "server/src/idp/identity_verifier.hpp"
#include "server/src/keyword_list.hpp"
#include "server/src/metrics.hpp"
#include "server/src/request_schema.hpp"
#include "server/src/server_clock.hpp"
#include "server/src/session.hpp"
#include "server/src/store/store.hpp"
#include "server/src/wallet/partners.hpp"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kw::server {

class MatchService;

// What every handler may reach.
struct ServerContext {
    const ServerConfig& config;
    db::Store& store;
    KeywordList& keywords;
    Metrics& metrics;
    std::function<std::shared_ptr<const Catalogue>()> catalogue;
    // The address picture paths are put behind before they are sent (see absoluteUrl).
    std::function<std::string()> publicBase;
    // Confirms the access tokens of social and game-platform sign-ins; none on a server
    // without an identity provider, which refuses such sign-ins.
    const IdentityVerifier* verifier = nullptr;
    // The time of rules that depend on it (the climb's pace); a development server moves it
    // forward for tests ("reqDevClock").
    ServerClock& clock = systemClock();
    // The partner games banner list; none on a server without one.
    const PartnerList* partners = nullptr;
    // Wakes the mail outbox's sender after a request put a mail in the outbox.
    std::function<void()> mailQueued = {};
    // Two-player matches: searches, rooms and invitations of this node.
    MatchService* match = nullptr;
    // Told of a connection once a sign-in bound it to an account.
    std::function<void(const std::shared_ptr<Session>&)> onSignedIn = {};
};

struct RequestContext {
    ServerContext& server;
    Session& session;
    const std::string event;
    const std::string requestId;  // server-made, unique per request
    // The request's own "requestid" ("" without one): the game's id of a wallet request,
    // with which a repeat (its answer was lost) is answered and not applied again.
    const std::string clientRequestId = {};

    // The bound account; handlers that need a login only run when there is one.
    std::string account() const { return session.account().value_or(std::string()); }
};

using Reply = std::optional<nlohmann::json>;

struct HandlerOptions {
    bool needsLogin = true;  // refuse the request before a login bound the connection
    bool devOnly = false;    // registered only when the server runs with --dev
};

// How a refusal reaches the player and the operator.
enum class RefusalKind {
    // A request the server's checks or rules do not allow: logged as "request refused",
    // counted in kwelmora_refusals_total, and answered "resRefused" {"status": false,
    // "event", "reason", "msg", "requestid" when the request had one} so that the game ends
    // its wait (docs/server.md).
    request,
    // A sign-in that is not accepted: logged as "sign-in refused", counted in
    // kwelmora_sign_in_refusals_total, and answered {"status": false, "msg": detail} so that
    // the game leaves its wait.
    signIn,
};

struct Refusal {
    // A fixed label: the log line's "reason" and the metric's.
    std::string reason = {};
    // For the log line ("" for none); a sign-in's answer shows it as "msg".
    std::string detail = {};
    RefusalKind kind = RefusalKind::request;
    // Counted but neither logged nor answered (the rest of a flood, after its first line).
    bool quiet = false;
    // Logged and counted, not answered: the connection's close that follows tells the game
    // (a draining server), and answers queued behind the last requests would only delay it.
    bool noAnswer = false;
    // Fields the answer of a request refusal carries besides its own (the account's balances
    // as "coinupdate" where the request would have changed them).
    nlohmann::json answer = nlohmann::json::object();
};

// What a handler's store transaction decided: its value, or the refusal that left the store as
// it was. Inside the transaction `return Outcome<T>::refused("locked", "...");`, after it
// `if (outcome.refusal) return refuse(ctx, *outcome.refusal);`.
template <class T>
struct Outcome {
    std::optional<Refusal> refusal = {};
    T value = {};

    static Outcome refused(std::string reason, std::string detail) {
        return {Refusal{std::move(reason), std::move(detail)}, T{}};
    }
};

// Logs, counts and answers one refusal of `event` on `session`. `requestId` is "" for a
// refusal made before a handler ran; `clientRequestId` is the request's own "requestid".
void refuse(Metrics& metrics, Session& session, const std::string& event, const Refusal& refusal,
            const std::string& requestId = {}, const std::string& clientRequestId = {});

// The answer of a request the server did not do: "resRefused" {"status": false, "event",
// "reason", "msg", "requestid"?} and the refusal's own fields.
void answerRefusal(Session& session, const std::string& event, const std::string& reason,
                   const std::string& msg, const std::string& clientRequestId,
                   const nlohmann::json& fields = nlohmann::json::object());

// The same inside a handler: `return refuse(ctx, {"locked", "the stage is not unlocked"});`
// The reply is nothing for a request refusal and the answer of a sign-in refusal.
Reply refuse(RequestContext& ctx, const Refusal& refusal);

// A refusal of a request that would have changed the wallet carries the account's balances,
// so that the game shows the server's instead of what it counted for the request.
Refusal withBalances(RequestContext& ctx, Refusal refusal);

// One row of a message group's handler table: the event, how its request is read and handed to
// the handler, and the handler's options.
struct Route {
    using Call = std::function<Reply(RequestContext&)>;
    // Reads the request object into the handler's request type and returns the call of the
    // handler with it; nothing, with `error` saying why, when the object does not read.
    using Prepare = std::function<Call(const nlohmann::json& object, std::string& error)>;

    std::string event;
    Prepare prepare;
    HandlerOptions options = {};
};

using HandlerTable = std::vector<Route>;

// The row of a handler whose request type `Req` provides `static const RequestSchema<Req>&
// schema()`; `Handler` is called as `Reply(RequestContext&, const Req&)`.
template <class Req, class Handler>
Route routeOf(std::string event, Handler handler, HandlerOptions options = {}) {
    Route::Prepare prepare = [handler](const nlohmann::json& object,
                                       std::string& error) -> Route::Call {
        auto request = std::make_shared<Req>();
        error = Req::schema().read(object, *request);
        if (!error.empty()) return {};
        return [handler, request](RequestContext& ctx) { return handler(ctx, *request); };
    };
    return Route{std::move(event), std::move(prepare), options};
}

// The row of a named handler function, its request type read from its signature:
//   route("reqUnlockCat", unlockCat), route("reqLogin", login, {.needsLogin = false})
template <class Req>
Route route(std::string event, Reply (*handler)(RequestContext&, const Req&),
            HandlerOptions options = {}) {
    return routeOf<Req>(std::move(event), handler, options);
}

}  // namespace kw::server
