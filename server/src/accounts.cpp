#include "server/src/accounts.hpp"

#include "server/src/clock_text.hpp"
#include "server/src/random_id.hpp"

namespace kw::server {
namespace {

constexpr const char* kColumns =
    "id, login_type, external_id, name, profile_pic, ring_pic, refer_code, language, coin, "
    "diamond, level, exp";

Account fromRow(const db::Row& row) {
    Account a;
    a.id = row.text(0);
    a.loginType = row.text(1);
    a.externalId = row.text(2);
    a.name = row.text(3);
    a.profilePic = row.text(4);
    a.ringPic = row.text(5);
    a.referCode = row.text(6);
    a.language = row.text(7);
    a.coin = row.integer(8);
    a.diamond = row.integer(9);
    a.level = row.integer(10);
    a.exp = row.integer(11);
    return a;
}

}  // namespace

std::optional<Account> Accounts::byId(db::Tx& tx, const std::string& id) {
    auto result = tx.exec(std::string("SELECT ") + kColumns + " FROM accounts WHERE id = $1", {id});
    if (result.empty()) return std::nullopt;
    return fromRow(result.rows.front());
}

std::optional<Account> Accounts::byLogin(db::Tx& tx, const std::string& loginType,
                                         const std::string& externalId) {
    auto result = tx.exec(std::string("SELECT ") + kColumns +
                              " FROM accounts WHERE login_type = $1 AND external_id = $2",
                          {loginType, externalId});
    if (result.empty()) return std::nullopt;
    return fromRow(result.rows.front());
}

Account Accounts::create(db::Tx& tx, const NewAccount& fields) {
    Account a;
    a.id = randomId128();
    a.loginType = fields.loginType;
    a.externalId = fields.externalId;
    a.name = fields.name;
    a.profilePic = fields.profilePic;
    a.language = fields.language;
    a.referCode = randomCode(8);
    // A clash of the random id or referral code is a unique violation; the store runs the
    // transaction again, which draws new ones.
    tx.exec(
        "INSERT INTO accounts (id, login_type, external_id, name, profile_pic, refer_code, "
        "language, created_at) VALUES ($1, $2, $3, $4, $5, $6, $7, $8)",
        {a.id, a.loginType, a.externalId, a.name, a.profilePic, a.referCode, a.language,
         utcNowText()});
    return a;
}

Account Accounts::findOrCreate(db::Tx& tx, const NewAccount& fields, bool* created) {
    if (auto existing = byLogin(tx, fields.loginType, fields.externalId)) {
        if (created) *created = false;
        return *existing;
    }
    if (created) *created = true;
    return create(tx, fields);
}

}  // namespace kw::server
