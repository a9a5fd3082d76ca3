// The wallet messages: "reqCoinPurchase" (diamonds for coins at the offers of the server's own
// keyword lists), the notification lists "reqNotificationList" and "reqReferNotification",
// "reqClaimNotification" (a reward of the account's own, paid once at the server's amounts),
// the partner games list "reqMoreList" and its click counter "reqMoreAppCount", the
// leaderboard "reqLeaderBoardList", and the cash-withdrawal request "reqCashWithdrawal" (kept in
// the mail outbox, mailed to the game's mailbox by the outbox's sender).
#include "server/src/handler_tables.hpp"

#include "server/src/account/picture_url.hpp"
#include "server/src/clock_text.hpp"
#include "server/src/log.hpp"
#include "server/src/request_log.hpp"
#include "server/src/wallet.hpp"
#include "server/src/wallet/leaderboard.hpp"
#include "server/src/wallet/mail.hpp"
#include "server/src/wallet/notices.hpp"
#include "server/src/wallet/outbox.hpp"
#include "server/src/wallet/partners.hpp"
#include "server/src/wallet/rewards.hpp"

#include <charconv>
#include <chrono>

namespace kw::server {
namespace {

constexpr TextRule kId{.allowEmpty = false, .maxLength = 128};
constexpr TextRule kOptional{.required = false, .maxLength = 32};
// As negative amounts are not allowed, the -r.diamond in coinPurchase() can only take diamonds,
// not add them.
constexpr IntRule kAmount{.min = 0, .max = Wallet::kMaxAmount};
// The claim's amounts are the client's claim only; they are read, never paid.
constexpr IntRule kClaimed{.min = 0, .max = Wallet::kMaxAmount, .required = false};

// The two amounts have to match an offer of the server. userid and ltype are read but not used by
// coinPurchase(), which acts on the account of the context.
struct CoinPurchase {
    std::string userid, ltype, ctype;
    std::int64_t coin = 0, diamond = 0;
    static const RequestSchema<CoinPurchase>& schema() {
        // C++ runs this initialisation once, even when several threads make the first call. The
        // other schemas here are built the same way.
        static const auto s =
            RequestSchema<CoinPurchase>()
                .text("userid", &CoinPurchase::userid, kId)
                .integer("coin", &CoinPurchase::coin, kAmount)
                .integer("diamond", &CoinPurchase::diamond, kAmount)
                .text("ltype", &CoinPurchase::ltype, kOptional)
                .text("ctype", &CoinPurchase::ctype, {.allowEmpty = false, .maxLength = 32});
        return s;
    }
};

// A request without a language leaves the text empty, and Notices::latest() then lists the English
// notices.
struct NotificationList {
    std::string language;
    static const RequestSchema<NotificationList>& schema() {
        static const auto s = RequestSchema<NotificationList>().text(
            "language", &NotificationList::language, {.required = false, .maxLength = 16});
        return s;
    }
};

struct ReferNotification {
    std::string userid;
    static const RequestSchema<ReferNotification>& schema() {
        static const auto s =
            RequestSchema<ReferNotification>().text("userid", &ReferNotification::userid, kId);
        return s;
    }
};

// id comes from the field "_id" and is the only value that claimNotification() uses.
struct ClaimNotification {
    std::string userid, ltype, id;
    std::int64_t coin = 0, diamond = 0;
    static const RequestSchema<ClaimNotification>& schema() {
        static const auto s = RequestSchema<ClaimNotification>()
                                  .text("userid", &ClaimNotification::userid, kId)
                                  .text("ltype", &ClaimNotification::ltype, kOptional)
                                  .text("_id", &ClaimNotification::id, kId)
                                  .integer("coin", &ClaimNotification::coin, kClaimed)
                                  .integer("diamond", &ClaimNotification::diamond, kClaimed);
        return s;
    }
};

// moreListType is accepted but does not change the answer: moreList() ignores its request.
struct MoreList {
    std::string moreListType;
    static const RequestSchema<MoreList>& schema() {
        static const auto s = RequestSchema<MoreList>().text(
            "moreListType", &MoreList::moreListType, {.required = false, .maxLength = 16});
        return s;
    }
};

struct MoreAppCount {
    std::string sku;
    static const RequestSchema<MoreAppCount>& schema() {
        static const auto s = RequestSchema<MoreAppCount>().text(
            "sku_name", &MoreAppCount::sku, {.allowEmpty = false, .maxLength = 64});
        return s;
    }
};

struct LeaderBoardList {
    static const RequestSchema<LeaderBoardList>& schema() {
        static const auto s = RequestSchema<LeaderBoardList>();
        return s;
    }
};

// The form's four fields, as typed; the lengths bound what one request can make the server
// store and mail.
struct CashWithdrawal {
    // cashWithdrawal() puts the last four into the mail's body and takes the account from the
    // context, not from userid.
    std::string userid, name, number, mail, address;
    static const RequestSchema<CashWithdrawal>& schema() {
        static const auto s =
            RequestSchema<CashWithdrawal>()
                .text("userid", &CashWithdrawal::userid, kId)
                .text("name", &CashWithdrawal::name, {.allowEmpty = false, .maxLength = 100})
                .text("number", &CashWithdrawal::number, {.allowEmpty = false, .maxLength = 32})
                .text("mail", &CashWithdrawal::mail, {.allowEmpty = false, .maxLength = 254})
                .text("address", &CashWithdrawal::address, {.allowEmpty = false, .maxLength = 500});
        return s;
    }
};

// The offers of the server's keyword lists "DimondPackge" and "CoinsPackge": entry i of both
// is offer i. A list that does not read gives no offers.
std::vector<std::int64_t> integerList(const std::string& text) {
    // One bad entry empties the whole list. Leaving out just that entry would shift the later ones
    // and pair them with the wrong entries of the other list.
    std::vector<std::int64_t> out;
    std::size_t at = 0;
    for (;;) {
        const std::size_t comma = text.find(',', at);
        // After the last comma, comma is npos and the length exceeds the text; substr() then stops
        // at the end. A trailing comma gives an empty piece, which is refused below.
        const std::string piece = text.substr(at, comma - at);
        std::int64_t value = 0;
        const char* end = piece.data() + piece.size();
        const auto [p, ec] = std::from_chars(piece.data(), end, value);
        // from_chars accepts no leading space or plus sign and stops at the first character that
        // is no digit, so p != end catches "12x". "100,250" gives two values; "100, 250",
        // "100,,250" and "100,0" give none.
        if (piece.empty() || ec != std::errc() || p != end || value <= 0 ||
            value > Wallet::kMaxAmount)
            return {};
        out.push_back(value);
        if (comma == std::string::npos) return out;
        at = comma + 1;
    }
}

struct Offer {
    std::int64_t diamond = 0, coin = 0;
};

// The lists are parsed at each call. A missing keyword leaves its text empty, which integerList()
// turns into no values, so there are no offers, just as for a body that does not parse.
std::vector<Offer> offersOf(KeywordList& keywords) {
    std::string diamonds, coins;
    try {
        for (const auto& pair : KeywordList::parse(*keywords.body())) {
            if (pair.keyword == "DimondPackge") diamonds = pair.value;
            if (pair.keyword == "CoinsPackge") coins = pair.value;
        }
    } catch (const std::exception&) {
        return {};
    }
    const auto d = integerList(diamonds);
    const auto c = integerList(coins);
    std::vector<Offer> offers;
    // Entries without a partner in the other list are dropped: diamonds "10,20,50" with coins
    // "1000,2500" make two offers, 10 for 1000 and 20 for 2500.
    for (std::size_t i = 0; i < d.size() && i < c.size(); ++i) offers.push_back({d[i], c[i]});
    return offers;
}

nlohmann::json balancesJson(const Balances& b) {
    return {{"coin", b.coin}, {"diamond", b.diamond}};
}

// Trades diamonds for coins in one store transaction that looks for an earlier answer, changes the
// wallet and records the new answer. Sharing the transaction keeps a trade and its recorded answer
// together.
Reply coinPurchase(RequestContext& ctx, const CoinPurchase& r) {
    if (r.ctype != "BuyCoin")
        return refuse(ctx, Refusal{"unknown_reason", "a purchase is \"BuyCoin\""});
    const auto offers = offersOf(ctx.server.keywords);
    if (offers.empty())
        return refuse(ctx, Refusal{"not_configured", "no offers in the keyword list"});
    // Both amounts have to match the same offer; the coins of one with the diamonds of another are
    // refused.
    bool known = false;
    for (const Offer& o : offers) known = known || (o.diamond == r.diamond && o.coin == r.coin);
    if (!known)
        return refuse(
            ctx, Refusal{"unknown_offer", "no offer of " + std::to_string(r.coin) + " coins for " +
                                              std::to_string(r.diamond) + " diamonds"});
    const auto outcome = ctx.server.store.transact([&](db::Tx& tx) -> Outcome<nlohmann::json> {
        const std::string me = ctx.account();
        // The same purchase again (its answer was lost): answered as before, traded once.
        if (!ctx.clientRequestId.empty())
            if (auto prior = RequestLog::answered(tx, me, ctx.clientRequestId))
                return {.value = std::move(*prior)};
        // Coins are added and diamonds taken in one change, so neither happens without the other.
        const auto result =
            Wallet::apply(tx, WalletChange{me, "BuyCoin", r.coin, -r.diamond, ctx.requestId});
        if (result.outcome == WalletResult::Outcome::insufficient)
            return Outcome<nlohmann::json>::refused("insufficient_diamonds", "not enough diamonds");
        if (result.outcome == WalletResult::Outcome::noAccount)
            return Outcome<nlohmann::json>::refused("no_account", "no such account");
        nlohmann::json answer = {{"coinbuy", balancesJson(result.balances)}};
        // Recorded under the client's own request id, the key that answered() looks up above.
        // Without such an id the request log cannot recognise a resend. A refusal is not recorded,
        // so a retry is judged again.
        if (!ctx.clientRequestId.empty())
            RequestLog::record(tx, me, ctx.clientRequestId, ctx.event, answer);
        return {.value = std::move(answer)};
    });
    if (outcome.refusal) return refuse(ctx, *outcome.refusal);
    return outcome.value;
}

Reply notificationList(RequestContext& ctx, const NotificationList& r) {
    const auto list = ctx.server.store.transact(
        [&](db::Tx& tx) { return Notices::latest(tx, r.language); }, db::TxMode::read);
    nlohmann::json out = nlohmann::json::array();
    for (const Notice& n : list) out.push_back({{"title", n.title}, {"text", n.text}});
    return nlohmann::json{{"notifylist", std::move(out)}};
}

// The key is "diamonds" here, while balancesJson() writes "diamond"; a client has to read each by
// its own name.
nlohmann::json rewardJson(const Reward& reward) {
    return {{"_id", reward.id},    {"type", reward.kind}, {"uid", reward.account},
            {"coin", reward.coin}, {"name", reward.name}, {"diamonds", reward.diamond}};
}

Reply referNotification(RequestContext& ctx, const ReferNotification&) {
    // Listing does not claim: a reward can be listed again until claimNotification() has marked
    // it.
    const auto list = ctx.server.store.transact(
        [&](db::Tx& tx) { return Rewards::unclaimed(tx, ctx.account()); }, db::TxMode::read);
    nlohmann::json out = nlohmann::json::array();
    for (const Reward& reward : list) out.push_back(rewardJson(reward));
    return nlohmann::json{{"notification", std::move(out)}};
}

struct Claimed {
    Balances balances;
    bool repeated = false;  // the account had claimed it already: nothing paid
};

Reply claimNotification(RequestContext& ctx, const ClaimNotification& r) {
    const std::string account = ctx.account();
    const auto outcome = ctx.server.store.transact([&](db::Tx& tx) -> Outcome<Claimed> {
        // The lock comes before the checks: a second claim of the same reward waits here, then
        // finds it claimed and takes the branch that pays nothing.
        const auto reward = Rewards::lock(tx, r.id);
        // Another account's reward is refused as if it did not exist: the answer tells nothing
        // about it.
        if (!reward || reward->account != account)
            return Outcome<Claimed>::refused("unknown_notification", "no such reward");
        if (reward->claimed) {
            // A change of 0 coins and 0 diamonds is made just to get the current totals for the
            // answer.
            const auto now = Wallet::apply(
                tx, WalletChange{account, "Notification", 0, 0, "reward/" + reward->id});
            return {std::nullopt, Claimed{now.balances, true}};
        }
        // The amounts come from the stored row, not from the request. The key "reward/" plus the
        // id is the same for each try at this reward, which ties it to one payment.
        const auto paid = Wallet::apply(
            tx, WalletChange{account, reward->kind == "refer" ? "ReferReward" : "SocialReward",
                             reward->coin, reward->diamond, "reward/" + reward->id});
        // A duplicate counts as paid, and the reward is marked like a fresh payment. Other
        // outcomes throw before markClaimed(), so the reward stays unclaimed.
        if (paid.outcome != WalletResult::Outcome::applied &&
            paid.outcome != WalletResult::Outcome::duplicate)
            throw db::DbError(db::DbError::Kind::other, "reward claim: wallet refused");
        // Marked in the transaction that paid. In separate ones, a failure in between could leave
        // a paid reward open to another claim.
        Rewards::markClaimed(tx, reward->id);
        return {std::nullopt, Claimed{paid.balances, false}};
    });
    if (outcome.refusal) return refuse(ctx, *outcome.refusal);
    if (outcome.value.repeated) {
        // Logged as a refusal, and answered with the totals so that a client that resends an
        // unanswered claim after a reconnection removes its mail.
        refuse(ctx, Refusal{.reason = "already_claimed",
                            .detail = "the reward was claimed before",
                            .noAnswer = true});
    }
    nlohmann::json rewards = balancesJson(outcome.value.balances);
    rewards["_id"] = r.id;
    return nlohmann::json{{"rewards", std::move(rewards)}};
}

std::string pictureOut(const std::string& stored, const std::string& base) {
    return stored.empty() ? std::string() : absoluteUrl(base, stored);
}

Reply moreList(RequestContext& ctx, const MoreList&) {
    nlohmann::json out = nlohmann::json::array();
    // Without a partner list the answer is an empty array, not a refusal.
    if (ctx.server.partners) {
        // Holding the shared pointer keeps this snapshot alive if reload() swaps the list during
        // the loop.
        const auto list = ctx.server.partners->banners();
        const std::string base = ctx.server.publicBase();
        for (const PartnerBanner& b : *list)
            out.push_back({{"name", b.name},
                           {"link", b.link},
                           {"pic", pictureOut(b.pic, base)},
                           {"sku_name", b.skuName}});
    }
    return nlohmann::json{{"banner", std::move(out)}};
}

Reply moreAppCount(RequestContext& ctx, const MoreAppCount& r) {
    const auto list = ctx.server.partners ? ctx.server.partners->banners()
                                          : std::make_shared<const std::vector<PartnerBanner>>();
    // Only listed banners are counted, which keeps made-up names from adding rows to
    // partner_clicks. Without a partner list this refuses every sku_name.
    if (!PartnerList::bySku(*list, r.sku))
        return refuse(ctx, Refusal{"unknown_banner", "no partner banner of that sku_name"});
    // The first click inserts 1 and a later one adds 1 to the stored count. The SELECT runs in the
    // same transaction and so includes this click: 1 after the first, 2 after the second.
    const std::int64_t clicks = ctx.server.store.transact([&](db::Tx& tx) {
        tx.exec(
            "INSERT INTO partner_clicks (sku_name, clicks, last_at) VALUES ($1, 1, $2) "
            "ON CONFLICT (sku_name) DO UPDATE SET clicks = partner_clicks.clicks + 1, "
            "last_at = excluded.last_at",
            {r.sku, utcNowText()});
        return tx.exec("SELECT clicks FROM partner_clicks WHERE sku_name = $1", {r.sku})
            .rows.at(0)
            .integer(0);
    });
    return nlohmann::json{{"status", true}, {"sku_name", r.sku}, {"clicks", clicks}};
}

Reply leaderBoardList(RequestContext& ctx, const LeaderBoardList&) {
    const auto places = ctx.server.store.transact(
        [&](db::Tx& tx) { return Leaderboard::top(tx, ctx.server.config.leaderboardLength); },
        db::TxMode::read);
    const std::string base = ctx.server.publicBase();
    // catalogue can be unset or return null; in both cases the guests' picture is an empty text.
    const auto catalogue = ctx.server.catalogue ? ctx.server.catalogue() : nullptr;
    // A guest without a picture of its own shows the guests' picture, as in its own answers.
    const std::string guestPicture = catalogue ? catalogue->guestPicture : std::string();
    nlohmann::json out = nlohmann::json::array();
    // The guests' picture is chosen before pictureOut() runs, so it is made absolute too. Other
    // players without a picture get an empty text.
    for (const Place& p : places)
        out.push_back({{"name", p.name},
                       {"profilepic",
                        pictureOut(p.profilePic.empty() && p.loginType == "guest" ? guestPicture
                                                                                  : p.profilePic,
                                   base)},
                       {"ringpic", pictureOut(p.ringPic, base)},
                       {"coin", p.coin}});
    return nlohmann::json{{"data", std::move(out)}};
}

// Line breaks are refused here, unlike in a notice's text: a value holding one could add lines of
// its own to the mail. Bytes of 0x80 and above pass because of the cast.
bool hasControl(const std::string& text) {
    for (char ch : text)
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) return true;
    return false;
}

// Stores the request as a mail in the outbox; the answer does not wait for it to be sent.
Reply cashWithdrawal(RequestContext& ctx, const CashWithdrawal& r) {
    // Each value is one line of the mail's body.
    for (const std::string* field : {&r.name, &r.number, &r.mail, &r.address})
        if (hasControl(*field))
            return refuse(ctx, Refusal{"invalid_text", "a field holds a control character"});
    const std::string account = ctx.account();
    const int perDay = ctx.server.config.withdrawalsPerDay;
    // Read once, so that the count and the new row use the same UTC day even if midnight passes in
    // between.
    const std::int64_t nowMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::system_clock::now().time_since_epoch())
                                   .count();
    const auto outcome = ctx.server.store.transact([&](db::Tx& tx) -> Outcome<std::int64_t> {
        // The account's row is locked first: two requests of one account count one after
        // the other.
        if (tx.exec(std::string("SELECT id FROM accounts WHERE id = $1") +
                        std::string(tx.forUpdate()),
                    {account})
                .empty())
            return Outcome<std::int64_t>::refused("no_account", "no such account");
        // With perDay 3 the counts 0, 1 and 2 pass and 3 is refused; with 0 every request is
        // refused. Requests already mailed count as well.
        if (MailOutbox::countOnDay(tx, account, "withdrawal", nowMs) >= perDay)
            return Outcome<std::int64_t>::refused(
                "withdrawal_limit",
                "at most " + std::to_string(perDay) + " withdrawal requests a day");
        const std::string body = withdrawalBody({r.name, r.number, r.mail, r.address});
        return {std::nullopt,
                MailOutbox::enqueue(tx, account, "withdrawal", kWithdrawalSubject, body, nowMs)};
    });
    if (outcome.refusal) return refuse(ctx, *outcome.refusal);
    // Ids are logged, not what the player typed into the form.
    Log::info("withdrawal request kept",
              {{"session", ctx.session.id()}, {"account", account}, {"mail", outcome.value}});
    // Called after the transaction has returned, so that a sender woken by it can find the stored
    // mail. If the hook is unset, the mail simply stays in the outbox until the sender next looks.
    if (ctx.server.mailQueued) ctx.server.mailQueued();
    return nlohmann::json{{"status", true}, {"msg", "the request is on its way"}};
}

}  // namespace

const HandlerTable& walletHandlers() {
    // The three routes without a login lead to handlers that do not call ctx.account(). A handler
    // that acts on the account should keep the login requirement.
    static const HandlerTable table = {
        route("reqCoinPurchase", coinPurchase),
        route("reqNotificationList", notificationList, {.needsLogin = false}),
        route("reqReferNotification", referNotification),
        route("reqClaimNotification", claimNotification),
        route("reqMoreList", moreList, {.needsLogin = false}),
        route("reqMoreAppCount", moreAppCount, {.needsLogin = false}),
        route("reqLeaderBoardList", leaderBoardList),
        route("reqCashWithdrawal", cashWithdrawal),
    };
    return table;
}

}  // namespace kw::server
