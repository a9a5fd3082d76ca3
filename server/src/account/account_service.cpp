#include "server/src/account/account_service.hpp"

#include "server/src/climb/climb_level.hpp"
#include "server/src/climb/climb_store.hpp"
#include "server/src/clock_text.hpp"
#include "server/src/wallet.hpp"

#include <algorithm>
#include <cctype>

namespace kw::server {
namespace {

TransferResult refused(std::string why) {
    TransferResult r;
    r.outcome = TransferResult::Outcome::refused;
    r.why = std::move(why);
    return r;
}

std::string upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The account a referral code belongs to now: a code of a guest that moved to a social
// identity counts for that identity's account.
std::string accountOfCode(db::Tx& tx, const std::string& code) {
    auto r = tx.exec(
        "SELECT a.id, a.login_type, t.account_id FROM accounts a "
        "LEFT JOIN account_transfers t ON t.guest_id = a.id WHERE a.refer_code = $1",
        {code});
    if (r.empty()) return {};
    const auto& row = r.rows.front();
    if (row.text(1) == "retired") return row.isNull(2) ? std::string() : row.text(2);
    return row.text(0);
}

}  // namespace

std::optional<AccountView> AccountService::load(db::Tx& tx, const std::string& id) const {
    auto account = Accounts::byId(tx, id);
    if (!account) return std::nullopt;
    AccountView view;
    view.account = *account;
    auto extra = tx.exec(
        "SELECT is_ads, remove_ad, daily_period, daily_rounds FROM accounts WHERE id = $1", {id});
    const auto& row = extra.rows.at(0);
    view.isAds = row.integer(0) != 0;
    view.removeAd = row.integer(1) != 0;
    view.dailyPeriod = row.integer(2);
    view.dailyRounds = row.integer(3);
    if (const auto catalogue = catalogue_ ? catalogue_() : nullptr)
        view.unlock = ClimbStore::unlockList(tx, *catalogue, id);
    return view;
}

AccountView AccountService::registerAccount(const Registration& r, bool* created) {
    return store_.transact([&](db::Tx& tx) {
        if (auto existing = Accounts::byLogin(tx, r.loginType, r.externalId)) {
            if (created) *created = false;
            return *load(tx, existing->id);
        }
        NewAccount fields;
        fields.loginType = r.loginType;
        fields.externalId = r.externalId;
        fields.name = r.name;
        fields.profilePic = r.profilePic;
        fields.language = r.language;
        const Account account = Accounts::create(tx, fields);
        // The first balances go through the wallet, so that the ledger starts with them.
        Wallet::apply(
            tx, WalletChange{account.id, "StartBalance", r.coin, r.diamond, "start:" + account.id});
        if (!r.friendCode.empty()) {
            const std::string code = upper(r.friendCode);
            const std::string referrer = accountOfCode(tx, code);
            if (!referrer.empty() && referrer != account.id) {
                tx.exec(
                    "INSERT INTO referrals (account_id, referrer_id, code, rewarded, created_at) "
                    "VALUES ($1, $2, $3, 1, $4)",
                    {account.id, referrer, code, utcNowText()});
                Rewards::grantRefer(tx, rewards_, referrer, account.id, account.name);
            }
        }
        if (r.loginType == "facebook" || r.loginType == "google")
            Rewards::grantSocial(tx, rewards_, account.id);
        if (created) *created = true;
        return *load(tx, account.id);
    });
}

std::optional<AccountView> AccountService::byLogin(const std::string& loginType,
                                                   const std::string& externalId) {
    return store_.transact(
        [&](db::Tx& tx) -> std::optional<AccountView> {
            auto account = Accounts::byLogin(tx, loginType, externalId);
            if (!account) return std::nullopt;
            return load(tx, account->id);
        },
        db::TxMode::read);
}

std::optional<AccountView> AccountService::byId(const std::string& id) {
    return store_.transact([&](db::Tx& tx) { return load(tx, id); }, db::TxMode::read);
}

bool AccountService::setLanguage(const std::string& id, const std::string& language) {
    if (language != "english" && language != "hindi") return false;
    store_.transact([&](db::Tx& tx) {
        tx.exec("UPDATE accounts SET language = $1 WHERE id = $2", {language, id});
    });
    return true;
}

void AccountService::setRing(const std::string& id, const std::string& path) {
    store_.transact([&](db::Tx& tx) {
        tx.exec("UPDATE accounts SET ring_pic = $1 WHERE id = $2", {path, id});
    });
}

std::int64_t AccountService::countVisit(const std::string& id, const std::string& portal) {
    return store_.transact([&](db::Tx& tx) {
        tx.exec(
            "INSERT INTO portal_visits (account_id, portal, visits, last_at) VALUES ($1, $2, 1, "
            "$3) "
            "ON CONFLICT (account_id, portal) DO UPDATE SET visits = portal_visits.visits + 1, "
            "last_at = excluded.last_at",
            {id, portal, utcNowText()});
        return tx
            .exec("SELECT visits FROM portal_visits WHERE account_id = $1 AND portal = $2",
                  {id, portal})
            .rows.at(0)
            .integer(0);
    });
}

std::string AccountService::referrerOf(const std::string& id) {
    return store_.transact(
        [&](db::Tx& tx) {
            auto r = tx.exec("SELECT referrer_id FROM referrals WHERE account_id = $1", {id});
            return r.empty() ? std::string() : r.rows.front().text(0);
        },
        db::TxMode::read);
}

TransferResult AccountService::transferGuest(const TransferRequest& t) {
    return store_.transact([&](db::Tx& tx) -> TransferResult {
        // The guest's row is locked first: two transfers of one guest run one after the other,
        // and the second finds the first one's record.
        auto guestRow = tx.exec(std::string("SELECT login_type FROM accounts WHERE id = $1") +
                                    std::string(tx.forUpdate()),
                                {t.guestId});
        if (guestRow.empty()) return refused("no such guest account");

        auto done =
            tx.exec("SELECT account_id FROM account_transfers WHERE guest_id = $1", {t.guestId});
        if (!done.empty()) {
            const std::string target = done.rows.front().text(0);
            auto view = load(tx, target);
            if (view && view->account.loginType == t.loginType &&
                view->account.externalId == t.externalId &&
                (t.boundAccount == t.guestId || t.boundAccount == target)) {
                TransferResult r;
                r.outcome = TransferResult::Outcome::repeated;
                r.view = std::move(view);
                return r;
            }
            return refused("the guest account has already moved to another identity");
        }
        if (guestRow.rows.front().text(0) != "guest") return refused("not a guest account");
        if (t.boundAccount != t.guestId)
            return refused("the connection is not logged in as this guest");

        const std::string now = utcNowText();
        const auto social = Accounts::byLogin(tx, t.loginType, t.externalId);
        if (!social) {
            // The guest account becomes the social account: nothing has to be copied.
            tx.exec(
                "UPDATE accounts SET login_type = $1, external_id = $2, "
                "name = CASE WHEN $3 = '' THEN name ELSE $3 END, profile_pic = $4, "
                "language = CASE WHEN $5 = '' THEN language ELSE $5 END WHERE id = $6",
                {t.loginType, t.externalId, t.name, t.profilePic, t.language, t.guestId});
            tx.exec(
                "INSERT INTO account_transfers (guest_id, account_id, merged, created_at) "
                "VALUES ($1, $1, 0, $2)",
                {t.guestId, now});
            TransferResult r;
            Rewards::grantSocial(tx, rewards_, t.guestId);
            r.outcome = TransferResult::Outcome::moved;
            r.view = load(tx, t.guestId);
            return r;
        }

        // The identity has an account already: the guest's holdings are added to it.
        const std::string target = social->id;
        const auto guest = load(tx, t.guestId);
        const auto into = load(tx, target);
        const std::string requestId = "transfer:" + t.guestId;
        const auto out =
            Wallet::apply(tx, WalletChange{t.guestId, "GuestTransferOut", -guest->account.coin,
                                           -guest->account.diamond, requestId});
        const auto in =
            Wallet::apply(tx, WalletChange{target, "GuestTransferIn", guest->account.coin,
                                           guest->account.diamond, requestId});
        if (out.outcome != WalletResult::Outcome::applied ||
            in.outcome != WalletResult::Outcome::applied)
            throw db::DbError(db::DbError::Kind::other, "guest transfer: wallet move refused");

        std::int64_t period = into->dailyPeriod, rounds = into->dailyRounds;
        if (guest->dailyPeriod > period) {
            period = guest->dailyPeriod;
            rounds = guest->dailyRounds;
        } else if (guest->dailyPeriod == period) {
            rounds = std::max(rounds, guest->dailyRounds);
        }
        tx.exec(
            "UPDATE accounts SET level = $1, exp = $2, daily_period = $3, daily_rounds = $4 "
            "WHERE id = $5",
            {std::max({into->account.level, guest->account.level,
                       levelForExperience(into->account.exp + guest->account.exp)}),
             into->account.exp + guest->account.exp, period, rounds, target});
        tx.exec(
            "INSERT INTO stage_unlocks (account_id, subcatid, price, unlocked_at) "
            "SELECT CAST($1 AS TEXT), subcatid, price, unlocked_at FROM stage_unlocks "
            "WHERE account_id = $2 ON CONFLICT (account_id, subcatid) DO NOTHING",
            {target, t.guestId});
        tx.exec("DELETE FROM stage_unlocks WHERE account_id = $1", {t.guestId});
        // The questions the guest has seen stay seen; its finished climbs stay its history.
        tx.exec(
            "INSERT INTO climb_seen (account_id, subcatid, question_id, difficulty, last_climb) "
            "SELECT CAST($1 AS TEXT), subcatid, question_id, difficulty, 0 FROM climb_seen "
            "WHERE account_id = $2 ON CONFLICT (account_id, subcatid, question_id) DO NOTHING",
            {target, t.guestId});
        tx.exec(
            "INSERT INTO portal_visits (account_id, portal, visits, last_at) "
            "SELECT CAST($1 AS TEXT), portal, visits, last_at FROM portal_visits WHERE account_id "
            "= $2 "
            "ON CONFLICT (account_id, portal) DO UPDATE SET "
            "visits = portal_visits.visits + excluded.visits",
            {target, t.guestId});
        tx.exec("DELETE FROM portal_visits WHERE account_id = $1", {t.guestId});
        // The friend who brought the guest, and the friends the guest brought, count for the
        // social account (unless that would make it its own referrer).
        tx.exec(
            "UPDATE referrals SET account_id = $1 WHERE account_id = $2 AND referrer_id <> $1 "
            "AND NOT EXISTS (SELECT 1 FROM referrals r WHERE r.account_id = $1)",
            {target, t.guestId});
        tx.exec("UPDATE referrals SET referrer_id = $1 WHERE referrer_id = $2 AND account_id <> $1",
                {target, t.guestId});
        Rewards::moveUnclaimed(tx, t.guestId, target);
        tx.exec("UPDATE accounts SET login_type = 'retired', external_id = id WHERE id = $1",
                {t.guestId});
        tx.exec(
            "INSERT INTO account_transfers (guest_id, account_id, merged, created_at) "
            "VALUES ($1, $2, 1, $3)",
            {t.guestId, target, now});
        TransferResult r;
        r.outcome = TransferResult::Outcome::merged;
        r.view = load(tx, target);
        return r;
    });
}

}  // namespace kw::server
