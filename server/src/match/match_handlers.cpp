// The two-player match's game requests: "reqRandomConnect" (search, then a room or a bot),
// "reqRandomScore" (an answer, judged by the server), "reqRandomGameOver" (a bot match's
// payout), "reqLeaveMatch", "reqMatchResume", "reqFriendList", "reqPlayInvitation" and
// "reqRoomConnect". The rooms themselves live in the MatchService; what a player is shown as
// comes from the server's account, not from the request.
#include "server/src/handler_tables.hpp"

#include "server/src/accounts.hpp"
#include "server/src/match/match_service.hpp"
#include "server/src/wallet.hpp"

namespace kw::server {
namespace {

using nlohmann::json;
// For fields the game may leave out; the struct's member then keeps its default.
constexpr TextRule kOptional{.required = false, .maxLength = 2048};
// For ids that must name something: an empty string does not pass.
constexpr TextRule kId{.allowEmpty = false, .maxLength = 64};
// Caps the accounts found, not the people the provider lists, and so bounds both the friend list
// and the friends that can be invited.
constexpr std::size_t kMaxFriends = 200;

// Of these fields the handler reads only language. The acting account is ctx.account(), here and
// in the other handlers, and not the userid of the request.
struct RandomConnect {
    std::string userid, profilepic, type, ringpic, name, language;
    std::int64_t level = 1;
    static const RequestSchema<RandomConnect>& schema() {
        // Built once, on the first call, and kept for the life of the process, so the returned
        // reference stays valid. Initialization of a local static is thread-safe, so concurrent
        // first requests need no lock. The other schemas rely on the same.
        static const auto s =
            RequestSchema<RandomConnect>()
                .text("userid", &RandomConnect::userid, kId)
                .text("profilepic", &RandomConnect::profilepic, kOptional)
                .text("type", &RandomConnect::type, kOptional)
                .text("ringpic", &RandomConnect::ringpic, kOptional)
                .text("name", &RandomConnect::name, kOptional)
                .text("language", &RandomConnect::language, {.required = false, .maxLength = 16})
                .integer("level", &RandomConnect::level,
                         {.min = 0, .max = 1000000, .required = false});
        return s;
    }
};

struct RandomScore {
    std::string userid, roomname, ltype, answer;
    bool isans = false;
    // The schema takes no qno below 0, so -1 can only mean that the request named no question.
    std::int64_t playcoin = 0, qno = -1;
    static const RequestSchema<RandomScore>& schema() {
        static const auto s =
            RequestSchema<RandomScore>()
                .text("userid", &RandomScore::userid, kId)
                .flag("isans", &RandomScore::isans, {.required = false})
                .text("roomname", &RandomScore::roomname, kId)
                .integer("playcoin", &RandomScore::playcoin,
                         {.min = 0, .max = 1000000, .required = false})
                .text("ltype", &RandomScore::ltype, {.required = false, .maxLength = 32})
                .text("answer", &RandomScore::answer, {.required = false, .maxLength = 1024})
                .integer("qno", &RandomScore::qno, {.min = 0, .max = 1000, .required = false});
        return s;
    }
};

struct RandomGameOver {
    std::string userid, ltype, roomname;
    std::int64_t coin = 0, level = 0;
    bool isBot = false;
    static const RequestSchema<RandomGameOver>& schema() {
        static const auto s =
            RequestSchema<RandomGameOver>()
                .text("userid", &RandomGameOver::userid, kId)
                .integer("coin", &RandomGameOver::coin, {.min = 0, .max = 1000000})
                .text("ltype", &RandomGameOver::ltype, {.required = false, .maxLength = 32})
                .integer("level", &RandomGameOver::level,
                         {.min = 0, .max = 1000000, .required = false})
                .flag("isBot", &RandomGameOver::isBot)
                .text("roomname", &RandomGameOver::roomname, kId);
        return s;
    }
};

struct LeaveMatch {
    std::string userid, roomname;
    static const RequestSchema<LeaveMatch>& schema() {
        static const auto s =
            RequestSchema<LeaveMatch>()
                .text("userid", &LeaveMatch::userid, kId)
                .text("roomname", &LeaveMatch::roomname, {.required = false, .maxLength = 64});
        return s;
    }
};

struct MatchResume {
    std::string userid, roomname;
    // A request without seq resumes with 0; the schema admits the whole non-negative range of the
    // type.
    std::int64_t seq = 0;
    static const RequestSchema<MatchResume>& schema() {
        static const auto s =
            RequestSchema<MatchResume>()
                .text("userid", &MatchResume::userid, kId)
                .text("roomname", &MatchResume::roomname, {.required = false, .maxLength = 64})
                .integer(
                    "seq", &MatchResume::seq,
                    {.min = 0, .max = std::numeric_limits<std::int64_t>::max(), .required = false});
        return s;
    }
};

struct FriendListRequest {
    std::string userid;
    static const RequestSchema<FriendListRequest>& schema() {
        static const auto s =
            RequestSchema<FriendListRequest>().text("userid", &FriendListRequest::userid, kId);
        return s;
    }
};

struct PlayInvitation {
    std::string userid, profilepic, name, frienduserid;
    static const RequestSchema<PlayInvitation>& schema() {
        static const auto s = RequestSchema<PlayInvitation>()
                                  .text("userid", &PlayInvitation::userid, kId)
                                  .text("profilepic", &PlayInvitation::profilepic, kOptional)
                                  .text("name", &PlayInvitation::name, kOptional)
                                  .text("frienduserid", &PlayInvitation::frienduserid, kId);
        return s;
    }
};

struct RoomConnect {
    std::string frienduserid, roomname, type;
    static const RequestSchema<RoomConnect>& schema() {
        static const auto s =
            RequestSchema<RoomConnect>()
                .text("frienduserid", &RoomConnect::frienduserid, {.maxLength = 64})
                .text("roomname", &RoomConnect::roomname, {.maxLength = 64})
                .text("type", &RoomConnect::type, {.allowEmpty = false, .maxLength = 16});
        return s;
    }
};

// The one source of time for the service calls here. It uses the service's own clock type, so the
// handlers' times can be compared with the service's.
MatchService::Time now() {
    return MatchService::Clock::now();
}

// Pictures go out as the account answers send them: absolute, a guest without one with the
// content's guest picture.
std::string pictureOf(RequestContext& ctx, const Account& a) {
    const std::string base = ctx.server.publicBase();
    if (!a.profilePic.empty()) return absoluteUrl(base, a.profilePic);
    // Fetched once, so that the null check, the test for a guest picture and its use all see the
    // same catalogue.
    const auto catalogue = ctx.server.catalogue();
    if (a.loginType == "guest" && catalogue && !catalogue->guestPicture.empty())
        return absoluteUrl(base, catalogue->guestPicture);
    // No picture at all gives an empty string and not the bare base address.
    return {};
}

std::string ringOf(RequestContext& ctx, const Account& a) {
    // An empty ring stays empty; joined to the base it would look like a picture that exists.
    return a.ringPic.empty() ? std::string() : absoluteUrl(ctx.server.publicBase(), a.ringPic);
}

// The player as the server's account shows them.
std::optional<MatchPlayer> playerOf(RequestContext& ctx, const std::string& language = {}) {
    // Looks up the account of the request's context, never an id from the request body, so a
    // player cannot appear as somebody else.
    const auto account = ctx.server.store.transact(
        [&](db::Tx& tx) { return Accounts::byId(tx, ctx.account()); }, db::TxMode::read);
    // Callers turn this into the "no_account" refusal before they reach the match service.
    if (!account) return std::nullopt;
    MatchPlayer p;
    p.account = account->id;
    p.name = account->name;
    p.profilepic = pictureOf(ctx, *account);
    p.ringpic = ringOf(ctx, *account);
    p.ltype = account->loginType;
    p.level = account->level;
    // Only the exact texts "english" and "hindi" override the account's language. "English", any
    // other text or the empty default falls back to it, so a player is not queued under a language
    // made up by the request.
    p.language = language == "english" || language == "hindi" ? language : account->language;
    return p;
}

// Turns the service's answer into the reply: a refusal, when set, wins and `reply` is then
// ignored. The handlers that call the service for an answer all end here, so refusals leave in one
// form.
Reply answerOf(RequestContext& ctx, MatchService::Answer answer) {
    if (answer.refusal) return refuse(ctx, *answer.refusal);
    return answer.reply;
}

MatchService* service(RequestContext& ctx) {
    // A server without a match service is a setup fault and not a player's mistake, so it throws
    // instead of refusing. Callers may therefore use the pointer without a null check.
    if (!ctx.server.match) throw std::runtime_error("no match service");
    return ctx.server.match;
}

// The player is built from the account first, so a missing account is refused before any search
// starts. Only the language wish comes from the request, and playerOf filters it.
Reply randomConnect(RequestContext& ctx, const RandomConnect& r) {
    const auto player = playerOf(ctx, r.language);
    if (!player) return refuse(ctx, {"no_account", "the account does not exist"});
    return answerOf(ctx, service(ctx)->connect(*player, now()));
}

// The cast of qno to int loses nothing: the schema caps it at 1000, and a missing one arrives as
// -1.
Reply randomScore(RequestContext& ctx, const RandomScore& r) {
    // `isans` and `playcoin` are the game's claim; the server judges `answer` itself.
    return answerOf(ctx, service(ctx)->score(ctx.account(), r.roomname, static_cast<int>(r.qno),
                                             r.answer, now()));
}

// Hands on the request's coin, which the schema holds to 0 to 1000000, together with isBot; level
// and ltype are not passed. The result, payout or refusal, is what the service answers.
Reply randomGameOver(RequestContext& ctx, const RandomGameOver& r) {
    return answerOf(ctx, service(ctx)->gameOver(ctx.account(), r.roomname, r.coin, r.isBot, now()));
}

// roomname may be missing from the request; the service then gets an empty string.
Reply leaveMatch(RequestContext& ctx, const LeaveMatch& r) {
    return answerOf(ctx, service(ctx)->leave(ctx.account(), r.roomname, now()));
}

Reply matchResume(RequestContext& ctx, const MatchResume& r) {
    return answerOf(ctx, service(ctx)->resume(ctx.account(), r.roomname, r.seq, now()));
}

// The accounts of the provider's friends of this account's social identity.
std::vector<Account> friendsOf(RequestContext& ctx, const Account& self) {
    std::vector<Account> out;
    // A guest has no social identity to ask about. This case, an account without an external id
    // and a server without a verifier all give an empty list, not an error.
    if (self.loginType == "guest" || self.externalId.empty() || !ctx.server.verifier) return out;
    // Asked before the transaction below opens, so that no database transaction is held while the
    // provider answers.
    const auto people = ctx.server.verifier->friendsOf(self.externalId);
    // No answer from the provider also reads as no friends; callers cannot tell the two apart.
    if (!people) return out;
    ctx.server.store.transact(
        [&](db::Tx& tx) {
            for (const auto& person : *people) {
                // Checked before each person, so the list stops at exactly 200 accounts and the
                // remaining people are not looked up.
                if (out.size() >= kMaxFriends) break;
                // Facebook is tried first and the first hit ends the search, so one listed person
                // adds at most one account. If the same id exists under both types, only the
                // facebook account is listed. People without an account here are skipped.
                for (const char* type : {"facebook", "google"}) {
                    if (auto a = Accounts::byLogin(tx, type, person.userId)) {
                        out.push_back(*a);
                        break;
                    }
                }
            }
        },
        db::TxMode::read);
    return out;
}

Reply friendList(RequestContext& ctx, const FriendListRequest&) {
    const auto self = ctx.server.store.transact(
        [&](db::Tx& tx) { return Accounts::byId(tx, ctx.account()); }, db::TxMode::read);
    if (!self) return refuse(ctx, {"no_account", "the account does not exist"});
    // A guest gets an ordinary reply with status false and an empty list, not a refusal, so the
    // game has a message to show and a friendList to read.
    if (self->loginType == "guest")
        return json{{"status", false},
                    {"msg", "Sign in to play with friends"},
                    {"friendList", json::array()}};
    // Starts as an array on purpose: a default json is null, and a player without friends would
    // get null instead of [].
    json list = json::array();
    // friendsOf returns accounts after its transaction has ended, so the online checks and
    // pictures are worked out without one open.
    for (const Account& a : friendsOf(ctx, *self))
        list.push_back({{"onOff", service(ctx)->online(a.id)},
                        {"userid", a.id},
                        {"name", a.name},
                        {"profilepic", pictureOf(ctx, a)},
                        {"ringpic", ringOf(ctx, a)}});
    return json{{"status", true}, {"msg", "Friends"}, {"friendList", std::move(list)}};
}

// The invited id must be among friendsOf's accounts, so knowing an account's id is not enough to
// invite it. For a guest that list is empty, and the invitation ends as "not_friend".
Reply playInvitation(RequestContext& ctx, const PlayInvitation& r) {
    // Called without a language, so the inviting player goes in with the account's own.
    const auto self = playerOf(ctx);
    if (!self) return refuse(ctx, {"no_account", "the account does not exist"});
    // friendsOf needs the whole account, with its external id, which MatchPlayer does not carry.
    const auto me = ctx.server.store.transact(
        [&](db::Tx& tx) { return Accounts::byId(tx, self->account); }, db::TxMode::read);
    // Keeps the friend's account and not just a yes, because the invitation passes on the name
    // stored there.
    std::optional<Account> friendAccount;
    for (const Account& a : friendsOf(ctx, *me))
        if (a.id == r.frienduserid) friendAccount = a;
    if (!friendAccount)
        return refuse(ctx, {"not_friend", "the invited player is not a friend of the player"});
    return answerOf(ctx,
                    service(ctx)->invite(*self, friendAccount->id, friendAccount->name, now()));
}

// Here too the player comes from the account; the friend's id, the room and the type go to the
// service as the request gave them, within the schema's lengths.
Reply roomConnect(RequestContext& ctx, const RoomConnect& r) {
    const auto self = playerOf(ctx);
    if (!self) return refuse(ctx, {"no_account", "the account does not exist"});
    return answerOf(ctx,
                    service(ctx)->roomConnect(*self, r.frienduserid, r.roomname, r.type, now()));
}

}  // namespace

// Ties each request name to its handler. A new match request needs a struct with its schema, a
// handler and a row here. The table is built once and shared by reference.
const HandlerTable& matchHandlers() {
    static const HandlerTable table = {
        route("reqRandomConnect", randomConnect),   route("reqRandomScore", randomScore),
        route("reqRandomGameOver", randomGameOver), route("reqLeaveMatch", leaveMatch),
        route("reqMatchResume", matchResume),       route("reqFriendList", friendList),
        route("reqPlayInvitation", playInvitation), route("reqRoomConnect", roomConnect),
    };
    return table;
}

// The payout of a match: its score, once, through the ledger.
std::int64_t payMatch(db::Store& store, const std::string& account, std::int64_t coin,
                      const std::string& requestId) {
    // The wallet change and its ledger entry share one transaction, so they are kept or dropped
    // together. requestId identifies the payout: a caller that repeats a payout must pass the same
    // id again, since a new id would make it a new payment.
    return store.transact([&](db::Tx& tx) {
        const auto result = Wallet::apply(tx, {account, "MatchWin", coin, 0, requestId});
        // This is the account's coin balance from the wallet's result, not the amount paid.
        return result.balances.coin;
    });
}

}  // namespace kw::server
