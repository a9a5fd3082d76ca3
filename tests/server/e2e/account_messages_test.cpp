// The account messages on the real server over loopback, with the development identity
// provider: registration and login of social, game-platform and guest identities, the
// binding of a connection to its account, the move of a guest to a social identity, the
// referral code, rings, language and portal counters, and hostile requests. The flows that
// write to the store run on SQLite and on the PostgreSQL test cluster.
#include "protocol/FieldLimits.hpp"
#include "server/src/random_id.hpp"
#include "server/src/store/pg_store.hpp"
#include "server/src/store/sqlite_store.hpp"
#include "server/src/wallet.hpp"
#include "tests/server/e2e/dev_server.hpp"
#include "tests/server/e2e/eio_client.hpp"
#include "tests/server/e2e/http_client.hpp"
#include "tests/server/support/postgres.hpp"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <thread>

using namespace kwtest;
using nlohmann::json;

namespace {

// What the identity provider says about a person. userId is the provider's id and differs from the
// account id the game server creates; tests that log in use both.
struct Identity {
    std::string userId, name, token;
};

// Signs in at the development provider. The same name gives the same userId again, which is how
// the tests return to a known identity. A failed sign-in throws, since nothing after it could be
// meaningful.
Identity signIn(std::uint16_t port, const std::string& name) {
    std::string query;
    // Escapes each byte, so "Gita S" is sent with %20 for the space. The loop variable is unsigned
    // because a negative char would be widened and print more than two hex digits. Four bytes hold
    // the percent sign, two digits and the terminator.
    for (unsigned char c : name) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%%%02X", c);
        query += hex;
    }
    const auto r = http(port, "GET", "/dev-idp/signin?name=" + query);
    if (r.status != 200) throw std::runtime_error("sign-in failed: " + r.body);
    const auto body = json::parse(r.body);
    return {body["userId"], body["name"], body["token"]};
}

std::string graphBase(std::uint16_t port) {
    return "http://127.0.0.1:" + std::to_string(port) + "/dev-idp/graph/";
}

// The address carries the token in its query, as a client would send it. The tests expect the
// stored picture address to end at "/picture", without the query.
std::string pictureUrl(std::uint16_t port, const Identity& who) {
    return graphBase(port) + who.userId + "/picture?access_token=" + who.token;
}

// The zero balances are the client's claim; the tests expect the server's own starting balance in
// the answer. The token appears twice, in its own field and in the picture address, so a test that
// changes one may have to change the other.
json registerRequest(std::uint16_t port, const Identity& who, const std::string& referCode = "") {
    return {{"userid", who.userId},
            {"name", who.name},
            {"profilepic", pictureUrl(port, who)},
            {"type", "facebook"},
            {"dtype", "ANDROID"},
            {"firetoken", "push-1"},
            {"coin", 0},
            {"diamond", 0},
            {"refercode", referCode},
            {"token", who.token}};
}

// A guest is known by its device id and has no token. The null firetoken checks that null is
// accepted there, and coin lets a test claim a balance the server should ignore.
json guestRegister(const std::string& device, const std::string& name,
                   const std::string& referCode = "", std::int64_t coin = 0) {
    return {{"userid", device}, {"name", name},       {"profilepic", ""},
            {"type", "guest"},  {"dtype", "ANDROID"}, {"firetoken", nullptr},
            {"coin", coin},     {"diamond", 0},       {"refercode", referCode}};
}

// The empty ringpic matters: the tests expect the ring the guest had chosen to survive the move.
json transferRequest(std::uint16_t port, const std::string& guestId, const Identity& to) {
    return {{"guestuserid", guestId},
            {"userid", to.userId},
            {"name", to.name},
            {"type", "facebook"},
            {"profilepic", pictureUrl(port, to)},
            {"ringpic", ""},
            {"firetoken", ""},
            {"language", "english"},
            {"token", to.token}};
}

// Amounts are added to the balance, not set: 500 on a start of 700 gives 1200. A random requestid
// keeps two calls with equal amounts distinct.
json devWallet(const std::string& userid, std::int64_t coin, std::int64_t diamond) {
    return {{"userid", userid},
            {"coin", coin},
            {"diamond", diamond},
            {"ctype", "spin"},
            {"requestid", "seed-" + kw::server::randomId128()}};
}

// The store behind a test server, for checks that the answers do not show.
struct Backend {
    std::unique_ptr<DevServer> server;
    std::unique_ptr<kw::server::db::Store> store;
    std::string schema;  // PostgreSQL only

    // SET LOCAL lasts only until the transaction ends, so the search path is set again on each
    // call. The schema name is joined into the text because an identifier cannot be a bound
    // parameter. With SQLite the schema is empty and the step is skipped.
    void inStore(const std::function<void(kw::server::db::Tx&)>& fn) {
        store->transact([&](kw::server::db::Tx& tx) {
            if (!schema.empty()) tx.execScript("SET LOCAL search_path TO " + schema);
            fn(tx);
        });
    }
    std::uint16_t port() const { return server->port; }
};

// Values unlike the 1000 and 10 of a server started without these options, so a test can tell that
// the options took effect. Many expected sums below start from 700 and 7.
const std::vector<std::string> kStart = {"--start-coin", "700", "--start-diamond", "7"};

class AccountStore : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        if (GetParam() == "sqlite") {
            backend.server = std::make_unique<DevServer>(kStart);
            // The server comes first: its data directory holds the database file that this second
            // store opens.
            backend.store = std::make_unique<kw::server::db::SqliteStore>(
                backend.server->dataDir() + "/kwelmora.db", 1, 10000);
            return;
        }
        KW_REQUIRE_POSTGRES(cluster);
        // Each test gets a schema of its own, so tests sharing the cluster do not see each other's
        // accounts.
        backend.schema = "acc_" + kw::server::randomId128();
        backend.store =
            std::make_unique<kw::server::db::PgStore>(cluster.conninfo, cluster.password, 1);
        // The schema has to exist before the server starts, because the server's connection
        // resolves its table names through it.
        backend.store->transact(
            [&](kw::server::db::Tx& tx) { tx.execScript("CREATE SCHEMA " + backend.schema); });
        std::vector<std::string> args = {
            "--database", "postgres", "--postgres",
            cluster.conninfo + " options='-csearch_path=" + backend.schema + "'"};
        args.insert(args.end(), kStart.begin(), kStart.end());
        backend.server = std::make_unique<DevServer>(
            args, std::map<std::string, std::string>{
                      {"KWELMORA_DB_PASSWORD_FILE",
                       std::string(std::getenv("KW_PG_STATE")) + "/password"}});
    }

    // Every text the store holds about accounts, for looking for secrets in it.
    std::string storeText() {
        std::string all;
        backend.inStore([&](kw::server::db::Tx& tx) {
            // The secret checks see only the tables named here, so a new table that holds account
            // data belongs in this list. The line break after each value keeps two neighbouring
            // columns from reading as one text.
            for (const char* table :
                 {"accounts", "referrals", "account_transfers", "portal_visits", "wallet_ledger"})
                for (const auto& row : tx.exec(std::string("SELECT * FROM ") + table).rows)
                    for (std::size_t i = 0; i < row.size(); ++i)
                        if (!row.isNull(i)) all += row.text(i) + "\n";
        });
        return all;
    }

    std::int64_t coinsInStore(const std::string& id) {
        std::int64_t coin = -1;
        backend.inStore([&](kw::server::db::Tx& tx) {
            // An empty text from the audit means it found nothing wrong with the account's wallet,
            // so each balance check is also a check of the books. at(0) throws if the account is
            // missing.
            EXPECT_EQ(kw::server::Wallet::audit(tx, id), "") << id;
            coin = tx.exec("SELECT coin FROM accounts WHERE id = $1", {id}).rows.at(0).integer(0);
        });
        return coin;
    }

    Backend backend;
};

// Month, day and hour may have one digit or two, minutes and seconds need two, and AM or PM is
// required.
const std::regex kDate(R"(\d{1,2}/\d{1,2}/\d{4} \d{1,2}:\d{2}:\d{2} (AM|PM))");

}  // namespace

// Follows one identity through registration, repeated registration and both kinds of login, on a
// new connection each time, and expects the same account id throughout.
TEST_P(AccountStore, SocialRegistrationThenLoginsBindTheConnection) {
    const auto port = backend.port();
    const Identity asha = signIn(port, "Asha");
    EioClient client(port);
    json req = registerRequest(port, asha);
    req["coin"] = 0;
    client.emit("reqRegister", req);
    const json created = client.waitFor("resRegister");
    ASSERT_EQ(created["status"], true) << created.dump();
    EXPECT_EQ(created["flag"], true);
    const json& d = created["data"];
    const std::string id = d["userid"];
    // The account id is the server's own 32 characters, not the provider's userId.
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(d["name"], "Asha");
    // The request claimed zero coins and diamonds; the answer shows the server's configured start.
    EXPECT_EQ(d["coin"], 700);
    EXPECT_EQ(d["diamond"], 7);
    EXPECT_EQ(d["level"], 1);
    EXPECT_EQ(d["exp"], 0);
    EXPECT_EQ(d["dailyround"], 0);
    EXPECT_TRUE(std::regex_match(d["dailyrounddate"].get<std::string>(), kDate)) << d.dump();
    EXPECT_TRUE(std::regex_match(d["nextrounddate"].get<std::string>(), kDate)) << d.dump();
    EXPECT_EQ(d["isads"], "true");
    EXPECT_EQ(d["remove_ad"], "false");
    EXPECT_EQ(d["profilepic"], graphBase(port) + asha.userId + "/picture");
    EXPECT_EQ(d["ringpic"], "");
    // A new account receives one ring, addressed at this server's own port. The repeated
    // registration below gets an empty list, so the gift is not given twice.
    EXPECT_EQ(d["ring"], json::parse(R"([{"pic":"http://127.0.0.1:)" + std::to_string(port) +
                                     R"(/pictures/rings/ring-01.png"}])"));
    ASSERT_TRUE(d["unlock"].is_array());
    for (const auto& u : d["unlock"]) EXPECT_EQ(u["flag"], true) << u.dump();
    EXPECT_EQ(d["refercode"].get<std::string>().size(), 8u);

    // The bound connection acts for this account.
    client.emit("reqGameZop", {{"userid", id}, {"ltype", "social"}});
    EXPECT_EQ(client.waitFor("resGameZop")["visits"], 1);

    // A second registration of the identity is a login of the known account.
    EioClient second(port);
    second.emit("reqRegister", registerRequest(port, signIn(port, "Asha")));
    const json known = second.waitFor("resRegister");
    // Here a false status is not a failure: it says the account already existed, and data holds
    // it. A refused registration also has a false status but carries no data, which is why the
    // hostile tests check both fields.
    EXPECT_EQ(known["status"], false);
    EXPECT_EQ(known["data"]["userid"], id);
    EXPECT_EQ(known["data"]["ring"], json::array());

    // Social login by the identity, and the game platform's silent login by the server's id.
    for (const std::string& userid : {asha.userId, id}) {
        EioClient later(port);
        const Identity fresh = signIn(port, "Asha");
        later.emit(
            "reqLogin",
            {{"userid", userid}, {"firetoken", ""}, {"language", "hindi"}, {"token", fresh.token}});
        const json login = later.waitFor("resLogin");
        EXPECT_EQ(login["data"]["userid"], id) << userid;
        EXPECT_EQ(login["data"]["language"], "hindi");
        EXPECT_FALSE(login.contains("status"));
        later.emit("reqQureka", {{"userid", id}, {"ltype", "social"}});
        // Visits are counted per account and portal, not per connection: the first round makes the
        // first Qureka visit and the second round the second. The earlier GameZop visit is not
        // included.
        EXPECT_EQ(later.waitFor("resQureka")["visits"], userid == id ? 2 : 1);
    }

    // No token reached the store or the log.
    const std::string stored = storeText();
    EXPECT_EQ(stored.find(asha.token), std::string::npos);
    EXPECT_EQ(stored.find("access_token"), std::string::npos);
    // Finding the bare picture address shows that the scan does reach that column, so the two
    // absences above mean something.
    EXPECT_NE(stored.find(graphBase(port) + asha.userId + "/picture"), std::string::npos);
    // Searches for the common prefix instead of one token, because this test has signed in several
    // times.
    EXPECT_EQ(backend.server->process->logText().find("devtok."), std::string::npos);
}

TEST_P(AccountStore, AFriendsReferralCodeIsRecorded) {
    const auto port = backend.port();
    // The first client owns the code. The others register with it as given, in lower case, and
    // with a code that does not exist, so exactly two referrals should result.
    EioClient a(port), b(port), c(port), d(port);
    a.emit("reqGuestRegister", guestRegister("device-a", "Anu"));
    const json friendData = a.waitFor("resGuestRegister")["data"];
    const std::string code = friendData["refercode"];

    b.emit("reqGuestRegister", guestRegister("device-b", "Bela", code));
    const json bData = b.waitFor("resGuestRegister")["data"];
    // Codes are read whatever their case; a code nobody holds is ignored.
    std::string lower = code;
    // The cast to unsigned char is needed because tolower() is undefined for negative values other
    // than EOF.
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    const Identity chetan = signIn(port, "Chetan");
    c.emit("reqRegister", registerRequest(port, chetan, lower));
    const json cData = c.waitFor("resRegister")["data"];
    d.emit("reqGuestRegister", guestRegister("device-d", "Dev", "NOSUCHCODE"));
    const json dData = d.waitFor("resGuestRegister")["data"];

    const std::set<std::string> codes = {code, bData["refercode"].get<std::string>(),
                                         cData["refercode"].get<std::string>(),
                                         dData["refercode"].get<std::string>()};
    EXPECT_EQ(codes.size(), 4u) << "referral codes are unique per account";
    backend.inStore([&](kw::server::db::Tx& tx) {
        const auto rows = tx.exec(
            "SELECT account_id, referrer_id, rewarded FROM referrals ORDER BY code, account_id");
        // Sets make the comparison independent of row order, and equality also rules out a
        // referral for the account that gave the unknown code.
        std::set<std::pair<std::string, std::string>> got;
        for (const auto& r : rows.rows) {
            got.insert({r.text(0), r.text(1)});
            EXPECT_EQ(r.integer(2), 1) << "the friend's refer reward was made";
        }
        const std::string friendId = friendData["userid"];
        const std::set<std::pair<std::string, std::string>> expected = {
            {bData["userid"].get<std::string>(), friendId},
            {cData["userid"].get<std::string>(), friendId}};
        EXPECT_EQ(got, expected);
    });
    // Registering again does not record a second referral.
    EioClient again(port);
    // The known device registers again, now with another holder's valid code. It must get its old
    // account back and keep its first referrer.
    again.emit("reqGuestRegister", guestRegister("device-b", "Bela", dData["refercode"]));
    EXPECT_EQ(again.waitFor("resGuestRegister")["data"]["userid"], bData["userid"]);
    backend.inStore([&](kw::server::db::Tx& tx) {
        EXPECT_EQ(tx.exec("SELECT referrer_id FROM referrals WHERE account_id = $1",
                          {bData["userid"].get<std::string>()})
                      .rows.at(0)
                      .text(0),
                  friendData["userid"].get<std::string>());
    });
}

TEST_P(AccountStore, AGuestMovesToANewSocialIdentityExactlyOnce) {
    const auto port = backend.port();
    EioClient client(port);
    client.emit("reqGuestRegister", guestRegister("device-g", "Gita"));
    const json guest = client.waitFor("resGuestRegister")["data"];
    const std::string guestId = guest["userid"];
    // Gives the guest 1200 coins and 10 diamonds, so the moved balance cannot be mistaken for a
    // fresh start of 700 and 7.
    client.emit("reqDevWallet", devWallet(guestId, 500, 3));
    client.waitFor("resDevWallet");
    const std::string ring =
        "http://127.0.0.1:" + std::to_string(port) + "/pictures/rings/ring-01.png";
    client.emit("reqGuestRingUpdate", {{"userid", guestId}, {"ringpic", ring}});
    EXPECT_EQ(client.waitFor("resGuestRingUpdate")["ringpic"], ring);

    const Identity gita = signIn(port, "Gita S");
    // The second round repeats the request after the move is done, as a client that missed the
    // answer might. It must give the same result and not add or move the coins again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        client.emit("reqTransferGuest", transferRequest(port, guestId, gita));
        const json moved = client.waitFor("resTransferGuest");
        ASSERT_TRUE(moved.contains("data")) << moved.dump();
        EXPECT_EQ(moved["data"]["userid"], guestId) << "the guest account became the social one";
        EXPECT_EQ(moved["data"]["coin"], 1200) << attempt;
        EXPECT_EQ(moved["data"]["diamond"], 10);
        // The ring comes from the guest, since the request left it empty, while the name and
        // picture below come from the social identity.
        EXPECT_EQ(moved["data"]["ringpic"], ring);
        EXPECT_EQ(moved["data"]["name"], "Gita S");
        EXPECT_EQ(moved["data"]["profilepic"], graphBase(port) + gita.userId + "/picture");
    }
    EXPECT_EQ(coinsInStore(guestId), 1200);

    // The guest login is gone; the social login reaches the account.
    EioClient device(port);
    device.emit("reqGuestLogin",
                {{"userid", "device-g"}, {"firetoken", ""}, {"language", "english"}});
    // A false status without data: the device id no longer leads to any account.
    const json gone = device.waitFor("resGuestLogin");
    EXPECT_EQ(gone["status"], false);
    EXPECT_FALSE(gone.contains("data"));
    device.emit("reqLogin", {{"userid", gita.userId},
                             {"firetoken", ""},
                             {"language", "english"},
                             {"token", gita.token}});
    EXPECT_EQ(device.waitFor("resLogin")["data"]["userid"], guestId);
    backend.inStore([&](kw::server::db::Tx& tx) {
        // Zero because the identity had no account yet, so the guest's own account was kept and
        // converted. The next test covers the other case, where two accounts are joined.
        EXPECT_EQ(tx.exec("SELECT merged FROM account_transfers WHERE guest_id = $1", {guestId})
                      .rows.at(0)
                      .integer(0),
                  0);
    });
    EXPECT_EQ(storeText().find(gita.token), std::string::npos);
}

// The identity already has an account here, so the guest's balance moves into it. The guest holds
// 700 + 300 coins and 7 + 2 diamonds, the social account 700 and 7, which makes 1700 and 16
// afterwards.
TEST_P(AccountStore, AGuestMergesIntoAKnownSocialAccountOnceUnderConcurrentRequests) {
    const auto port = backend.port();
    const Identity ravi = signIn(port, "Ravi");
    EioClient social(port);
    social.emit("reqRegister", registerRequest(port, ravi));
    const std::string socialId = social.waitFor("resRegister")["data"]["userid"];

    EioClient first(port);
    first.emit("reqGuestRegister", guestRegister("device-r", "Ravi guest"));
    const std::string guestId = first.waitFor("resGuestRegister")["data"]["userid"];
    first.emit("reqDevWallet", devWallet(guestId, 300, 2));
    first.waitFor("resDevWallet");
    // A second connection of the same guest sends the same transfer at the same moment.
    EioClient second(port);
    second.emit("reqGuestLogin", {{"userid", "device-r"}, {"firetoken", ""}, {"language", ""}});
    // Waiting for this login matters: the second connection must be bound to the guest before it
    // may ask for the guest's transfer.
    ASSERT_EQ(second.waitFor("resGuestLogin")["data"]["userid"], guestId);

    // Both requests are sent before either answer is read, so they can overlap in the server.
    // Whichever is handled first, both answers must show the same final account.
    first.emit("reqTransferGuest", transferRequest(port, guestId, ravi));
    second.emit("reqTransferGuest", transferRequest(port, guestId, ravi));
    for (EioClient* c : {&first, &second}) {
        const json answer = c->waitFor("resTransferGuest");
        ASSERT_TRUE(answer.contains("data")) << answer.dump();
        EXPECT_EQ(answer["data"]["userid"], socialId);
        EXPECT_EQ(answer["data"]["coin"], 700 + 1000);
        EXPECT_EQ(answer["data"]["diamond"], 7 + 9);
    }
    EXPECT_EQ(coinsInStore(socialId), 1700);
    // The coins were moved, not copied. The guest's row stays behind, marked as retired.
    EXPECT_EQ(coinsInStore(guestId), 0);
    backend.inStore([&](kw::server::db::Tx& tx) {
        EXPECT_EQ(
            tx.exec("SELECT login_type FROM accounts WHERE id = $1", {guestId}).rows.at(0).text(0),
            "retired");
        // The ledger would show a doubled transfer as a third entry, even if a balance happened to
        // look right.
        EXPECT_EQ(kw::server::Wallet::ledger(tx, socialId).size(), 2u)
            << "start and one transfer in";
    });
    // Both connections now act for the social account.
    second.emit("reqGameZop", {{"userid", socialId}, {"ltype", "social"}});
    EXPECT_EQ(second.waitFor("resGameZop")["visits"], 1);
}

// The parameter becomes the last part of each test name, so the backend can be picked with a
// filter. GoogleTest accepts only letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Backends, AccountStore, ::testing::Values("sqlite", "postgres"),
                         [](const auto& info) { return info.param; });

// One connection sends malformed, unproven and wrongly addressed requests; others own the accounts
// it names. The last part logs in to those accounts again to show that they did not change.
TEST(AccountMessages, HostileRequestsAreRefusedAndChangeNothing) {
    DevServer server(kStart);
    const auto port = server.port;
    const Identity victim = signIn(port, "Victim");
    const Identity mallory = signIn(port, "Mallory");
    EioClient v(port);
    v.emit("reqRegister", registerRequest(port, victim));
    const std::string victimId = v.waitFor("resRegister")["data"]["userid"];
    EioClient g(port);
    g.emit("reqGuestRegister", guestRegister("device-other", "Other"));
    const std::string otherGuest = g.waitFor("resGuestRegister")["data"]["userid"];

    EioClient m(port);
    // Malformed requests: refused by their form, never answered.
    const std::vector<std::string> packets = {
        R"(42["reqRegister",{"userid":12,"type":"facebook"}])",
        R"(42["reqRegister",{"userid":"x","type":"facebook","coin":"5"}])",
        R"(42["reqRegister",{"userid":"x","type":"facebook","coin":-5}])",
        R"(42["reqRegister",{"name":"no id","type":"facebook"}])",
        R"(42["reqRegister",{"userid":"x"}])",
        R"(42["reqLogin",{"userid":["a"]}])",
        R"(42["reqGuestRegister",{"userid":"d","name":""}])",
        R"(42["reqGuestLogin",{"userid":null}])",
        R"(42["reqTransferGuest",{"guestuserid":"g","userid":"u"}])",
        R"(42["reqRingUpdate",{"userid":")" + victimId + R"(","ringpic":""}])",
        R"(42["reqGameZop",{"userid":")" + victimId + R"("}])",
        R"(42["reqChangeLanguage",{"userid":")" + victimId + R"(","language":"hindi"}])",
    };
    for (const auto& p : packets) m.sendRaw(p);

    struct Case {
        std::string event;
        json request;
    };
    // The token is removed from both places, the field and the picture address, so nothing in this
    // request proves the identity.
    json noToken = registerRequest(port, mallory);
    noToken["token"] = "";
    noToken["profilepic"] = graphBase(port) + mallory.userId + "/picture";
    // A token that is valid but belongs to someone else: the server has to compare its owner with
    // the userid and not merely accept that it is genuine.
    json othersToken = registerRequest(port, victim);
    othersToken["token"] = mallory.token;
    othersToken["profilepic"] = pictureUrl(port, mallory);
    // The token has the right prefix but was not issued. The picture address still carries the
    // real one, so the refusal also shows that a good token there does not make up for a bad token
    // field.
    json forged = registerRequest(port, mallory);
    forged["token"] = "devtok." + std::string(64, 'f');
    json googleWithoutToken = registerRequest(port, mallory);
    googleWithoutToken["type"] = "google";
    googleWithoutToken["token"] = nullptr;
    googleWithoutToken["profilepic"] = "";
    // A guest type sent through the social registration must not become a way around the token.
    json otherType = registerRequest(port, mallory);
    otherType["type"] = "guest";
    const std::vector<Case> unverified = {
        {"reqRegister", noToken},
        {"reqRegister", othersToken},
        {"reqRegister", forged},
        {"reqRegister", googleWithoutToken},
        {"reqRegister", otherType},
        {"reqLogin", {{"userid", victim.userId}, {"token", mallory.token}}},
        {"reqLogin", {{"userid", victimId}, {"token", mallory.token}}},
        {"reqLogin", {{"userid", victimId}, {"token", ""}}},
        {"reqGuestLogin", {{"userid", "no-such-device"}}},
        // Not logged in as a guest at all, then as another guest than the one named.
        {"reqTransferGuest", transferRequest(port, otherGuest, mallory)},
    };
    for (const auto& c : unverified) {
        m.emit(c.event, c.request);
        // The answer's name is the request's with "req" replaced, so "reqLogin" waits for
        // "resLogin". Waiting each time pairs every answer with its own case.
        const json answer = m.waitFor("res" + c.event.substr(3));
        EXPECT_EQ(answer["status"], false) << c.event << " " << c.request.dump();
        // The missing data is what marks a refusal, since a login to a known account can also
        // answer with a false status.
        EXPECT_FALSE(answer.contains("data")) << c.event << " " << c.request.dump();
    }
    // Still not logged in: a request naming the victim is refused.
    m.emit("reqGameZop", {{"userid", victimId}, {"ltype", "social"}});

    // From here on the connection is bound to a guest of its own, so the refusals that follow are
    // about whose account is named, not about a missing login.
    m.emit("reqGuestRegister", guestRegister("device-m", "Mal"));
    const std::string malGuest = m.waitFor("resGuestRegister")["data"]["userid"];
    m.emit("reqTransferGuest", transferRequest(port, otherGuest, mallory));
    EXPECT_EQ(m.waitFor("resTransferGuest")["status"], false);
    // Moves its own guest, which it may do, but into the victim's identity with a token of its
    // own. The picture address still holds the victim's token, which must not count.
    json toVictim = transferRequest(port, malGuest, victim);
    toVictim["token"] = mallory.token;
    m.emit("reqTransferGuest", toVictim);
    EXPECT_EQ(m.waitFor("resTransferGuest")["status"], false);
    // Bound as its own guest, it still cannot act for the victim's account.
    m.emit("reqRingUpdate", {{"userid", victimId}, {"ringpic", ""}});
    m.emit("reqChangeLanguage", {{"userid", victimId}, {"type", "social"}, {"language", "hindi"}});
    // For its own account the request is allowed but the ring is not one the server offers, so the
    // handler itself answers with a false status. The unknown language below is handled the same
    // way.
    m.emit("reqRingUpdate", {{"userid", malGuest}, {"ringpic", "http://evil.example/x.png"}});
    EXPECT_EQ(m.waitFor("resRingUpdate")["status"], false);
    m.emit("reqChangeLanguage", {{"userid", malGuest}, {"type", "guest"}, {"language", "klingon"}});
    EXPECT_EQ(m.waitFor("resChangeLanguage")["status"], false);
    m.emit("reqGameZop", {{"userid", malGuest}, {"ltype", "guest"}});
    // This is the last request on the connection, so after its answer the earlier refusals have
    // arrived too. The count of 1 also shows that no refused visit reached this account.
    EXPECT_EQ(m.waitFor("resGameZop")["visits"], 1);
    // The refused requests were answered as refused, and only so.
    const auto refused = m.take("resRefused");
    EXPECT_EQ(m.pending(), 0u) << "a refused request was answered as done";
    for (const auto& r : refused) EXPECT_EQ(r["status"], false) << r.dump();
    EXPECT_FALSE(refused.empty());

    // The victim's account and the other guest are as they were.
    EioClient check(port);
    check.emit("reqLogin", {{"userid", victim.userId}, {"token", signIn(port, "Victim").token}});
    const json after = check.waitFor("resLogin")["data"];
    EXPECT_EQ(after["coin"], 700);
    EXPECT_EQ(after["language"], "english");
    EXPECT_EQ(after["ringpic"], "");
    // A first visit for the victim: none of the requests that named this account were counted.
    check.emit("reqGameZop", {{"userid", victimId}, {"ltype", "social"}});
    EXPECT_EQ(check.waitFor("resGameZop")["visits"], 1);
    EioClient other(port);
    other.emit("reqGuestLogin", {{"userid", "device-other"}});
    // The other guest still logs in by its device, so neither transfer attempt retired or
    // converted it.
    EXPECT_EQ(other.waitFor("resGuestLogin")["data"]["userid"], otherGuest);

    const auto metrics = http(port, "GET", "/metrics").body;
    // The two are the ring and language requests that named the victim's account after the
    // connection had become a guest.
    EXPECT_NE(metrics.find("kwelmora_refusals_total{reason=\"other_account\"} 2"),
              std::string::npos)
        << metrics;
    // One is the portal request sent for the victim before the guest registration; by elimination
    // the other three come from the raw packets. A change to those packets can therefore change
    // this number.
    EXPECT_NE(metrics.find("kwelmora_refusals_total{reason=\"not_logged_in\"} 4"),
              std::string::npos)
        << metrics;
    // Sign-in refusals are answered, and logged and counted apart from the requests refused.
    EXPECT_NE(metrics.find("kwelmora_sign_in_refusals_total{reason=\"not_logged_in\"} 1"),
              std::string::npos)
        << metrics;
    // Waits because the line may reach the log after the answer. value() with a default keeps
    // lines that lack these fields from throwing.
    EXPECT_TRUE(server.process->waitForLog([](const json& l) {
        return l.value("msg", "") == "sign-in refused" && l.value("reason", "") == "transfer" &&
               l.contains("request") && l.contains("account");
    }));
    const std::string log = server.process->logText();
    EXPECT_EQ(log.find(mallory.token), std::string::npos);
    EXPECT_EQ(log.find(victim.token), std::string::npos);
}

TEST(AccountMessages, DevelopmentTestLoginRingsAndLanguage) {
    DevServer server(kStart);
    const auto port = server.port;
    EioClient client(port);
    // The game's test sign-in: fixed name, no token, its own balances on a development server.
    client.emit("reqRegister", {{"userid", "Test_1"},
                                {"name", "Test_1"},
                                {"profilepic", "http://127.0.0.1:7350/pictures/avatars/guest.png"},
                                {"type", "google"},
                                {"dtype", "ANDROID"},
                                {"firetoken", "TEST"},
                                {"coin", 15000},
                                {"diamond", 500},
                                {"refercode", ""}});
    const json created = client.waitFor("resRegister");
    ASSERT_EQ(created["status"], true) << created.dump();
    const std::string id = created["data"]["userid"];
    // On a development server this sign-in keeps the balances it asks for, unlike other
    // registrations, which get the 700 and 7 of kStart.
    EXPECT_EQ(created["data"]["coin"], 15000);
    EXPECT_EQ(created["data"]["diamond"], 500);

    const std::string ring =
        "http://127.0.0.1:" + std::to_string(port) + "/pictures/rings/ring-01.png";
    // The host is foreign but the path is that of a known ring, so the server accepts it and
    // answers with its own address. An unknown path is refused in the hostile test.
    client.emit("reqRingUpdate",
                {{"userid", id}, {"ringpic", "https://cdn.example/pictures/rings/ring-01.png"}});
    EXPECT_EQ(client.waitFor("resRingUpdate")["ringpic"], ring) << "rings are known by their path";
    client.emit("reqChangeLanguage", {{"userid", id}, {"type", "social"}, {"language", "hindi"}});
    EXPECT_EQ(client.waitFor("resChangeLanguage")["language"], "hindi");

    // The silent login of the game platform names the server's id.
    EioClient later(port);
    // No token is sent: this test account may log in by its id alone, while the hostile test shows
    // a social account refused for the same. The null language leaves the stored choice of hindi
    // in place.
    later.emit("reqLogin", {{"userid", id}, {"firetoken", "TEST"}, {"language", nullptr}});
    const json login = later.waitFor("resLogin")["data"];
    EXPECT_EQ(login["userid"], id);
    EXPECT_EQ(login["ringpic"], ring);
    EXPECT_EQ(login["language"], "hindi");
}

// The name, the referral code and the device id take what the one table of limits says, which
// the game's input fields use too: the longest name registers, a byte more is refused, and
// answered so; a device id holds printable ASCII only.
TEST(AccountMessages, TextsAreHeldToTheTableOfLimits) {
    DevServer server(kStart);
    EioClient client(server.port);
    // One byte over the limit, computed from the constant so that the test follows a change of the
    // table. The same device id is used for all three tries; a refused one must not leave an
    // account behind with another name.
    client.emit("reqGuestRegister",
                guestRegister("device-long", std::string(kw::limits::kName + 1, 'n')));
    const json refused = client.waitFor("resRefused");
    EXPECT_EQ(refused["event"], "reqGuestRegister");
    EXPECT_EQ(refused["reason"], "invalid");
    client.emit("reqGuestRegister", guestRegister("device-long", "Asha",
                                                  std::string(kw::limits::kReferralCode + 1, 'R')));
    EXPECT_EQ(client.waitFor("resRefused")["reason"], "invalid");
    client.emit("reqGuestRegister",
                guestRegister("device-long", std::string(kw::limits::kName, 'n')));
    EXPECT_EQ(client.waitFor("resGuestRegister")["data"]["name"],
              std::string(kw::limits::kName, 'n'));
    // Device ids: printable ASCII without spaces, up to the id limit, for a registration and
    // a login alike.
    for (const std::string& device : {std::string(kw::limits::kId + 1, 'd'),
                                      std::string("device one"), std::string("device\t1"),
                                      std::string("dev\x01"
                                                  "ce"),
                                      std::string("डिवाइस"), std::string("device\x7f")}) {
        // Names the device id in a failure message, since all rounds fail at the same lines.
        SCOPED_TRACE(device);
        client.emit("reqGuestRegister", guestRegister(device, "Asha"));
        EXPECT_EQ(client.waitFor("resRefused")["reason"], "invalid");
        client.emit("reqGuestLogin", {{"userid", device}, {"firetoken", ""}, {"language", ""}});
        EXPECT_EQ(client.waitFor("resRefused")["reason"], "invalid");
    }
    // Exactly at the limit, so the check is proved to allow the longest id and not only to refuse
    // a longer one.
    const std::string longest(kw::limits::kId, 'd');
    client.emit("reqGuestRegister", guestRegister(longest, "Asha"));
    EXPECT_EQ(client.waitFor("resGuestRegister")["data"]["name"], "Asha");
    // Nothing is left unread, so no refused request was also answered as done.
    EXPECT_EQ(client.pending(), 0u);
}

// Starts the server without the development options, to show that what other tests rely on is
// absent: the provider's sign-in page, balances taken from the client and the test account.
TEST(AccountMessages, AProductionServerTrustsNoClientBalancesAndNoUnverifiedIdentity) {
    TempDir dir;
    const std::string keywords = (dir.path() / "keywords.json").string();
    std::filesystem::copy_file(KW_KEYWORDS_FILE, keywords);
    // Port 0 lets the system choose a free port, which is read back below. Data and home directory
    // both lie in the temporary directory, so the run leaves the user's own files alone.
    ServerProcess process({"--port", "0", "--data", (dir.path() / "data").string(), "--content",
                           std::string(KW_TEST_FIXTURES) + "/content", "--keywords", keywords},
                          {{"HOME", dir.str()}});
    const auto port = process.port();
    EXPECT_EQ(http(port, "GET", "/dev-idp/signin?name=Asha").status, 404);

    EioClient client(port);
    // Claims 15000 coins; the answer must show the server's starting balance instead.
    client.emit("reqGuestRegister", guestRegister("device-p", "Pia", "", 15000));
    const json guest = client.waitFor("resGuestRegister")["data"];
    EXPECT_EQ(guest["coin"], 1000) << "the server's starting balance";
    EXPECT_EQ(guest["diamond"], 10);
    EXPECT_EQ(guest["ring"].size(), 1u);
    // The guest sent an empty picture and gets the server's default one, addressed at the port in
    // use.
    EXPECT_EQ(guest["profilepic"],
              "http://127.0.0.1:" + std::to_string(port) + "/pictures/avatars/guest.png");

    // The same test identity that a development server accepts with its own balances; here it is
    // refused.
    client.emit("reqRegister", {{"userid", "Test_1"},
                                {"name", "Test_1"},
                                {"profilepic", ""},
                                {"type", "google"},
                                {"coin", 15000},
                                {"diamond", 500},
                                {"refercode", ""}});
    EXPECT_EQ(client.waitFor("resRegister")["status"], false);
    // With no identity provider there is nothing to check a token against, so a social
    // registration is refused and not taken at its word.
    client.emit("reqRegister",
                {{"userid", "12345"},
                 {"name", "Someone"},
                 {"profilepic", "https://graph.example/12345/picture?access_token=abc"},
                 {"type", "facebook"},
                 {"token", "abc"}});
    const json refused = client.waitFor("resRegister");
    EXPECT_EQ(refused["status"], false);
    EXPECT_FALSE(refused.contains("data"));
    // The server says in its log why such sign-ins fail, so an operator can tell a missing setting
    // from a bad token.
    EXPECT_TRUE(process.waitForLog([](const json& l) {
        return l.value("msg", "") ==
               "no identity provider: social and game-platform sign-ins are refused";
    }));
}
