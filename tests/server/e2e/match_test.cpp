// Two-player matches on the real server over loopback: two players paired and scored by the
// server against a client that lies, each paid once with the ledger in agreement; a lone
// player's bot match and its capped payout; friends and an accepted invitation; a dropped
// player who signs in again within the grace period, and one who does not.
#include "server/src/random_id.hpp"
#include "server/src/store/pg_store.hpp"
#include "server/src/store/sqlite_store.hpp"
#include "server/src/wallet.hpp"
#include "tests/server/e2e/dev_server.hpp"
#include "tests/server/e2e/eio_client.hpp"
#include "tests/server/e2e/http_client.hpp"
#include "tests/server/support/postgres.hpp"

#include <gtest/gtest.h>

using namespace kwtest;
using nlohmann::json;

namespace {

json guest(const std::string& device, const std::string& name) {
    return {{"userid", device}, {"name", name},       {"profilepic", ""},
            {"type", "guest"},  {"dtype", "ANDROID"}, {"firetoken", nullptr},
            {"coin", 0},        {"diamond", 0},       {"refercode", ""}};
}

json search(const std::string& id, const std::string& language = "english") {
    return {{"userid", id}, {"profilepic", ""},     {"type", "guest"}, {"ringpic", ""},
            {"name", "x"},  {"language", language}, {"level", 1}};
}

json answer(const std::string& id, const std::string& room, int qno, const std::string& text,
            bool claim) {
    return {{"userid", id},     {"isans", claim}, {"roomname", room}, {"playcoin", claim ? 50 : 0},
            {"ltype", "guest"}, {"answer", text}, {"qno", qno}};
}

// A guest signed in on its own connection.
struct Player {
    std::unique_ptr<EioClient> client;
    std::string id;
    Player(std::uint16_t port, const std::string& device) {
        client = std::make_unique<EioClient>(port);
        client->emit("reqGuestRegister", guest(device, "Guest " + device));
        id = client->waitFor("resGuestRegister")["data"]["userid"];
    }
    EioClient& operator*() { return *client; }
    EioClient* operator->() { return client.get(); }
};

std::int64_t coinsInStore(const DevServer& server, const std::string& id) {
    kw::server::db::SqliteStore store(server.dataDir() + "/kwelmora.db", 1, 10000);
    std::int64_t coin = -1;
    store.transact([&](kw::server::db::Tx& tx) {
        EXPECT_EQ(kw::server::Wallet::audit(tx, id), "") << id;
        coin = tx.exec("SELECT coin FROM accounts WHERE id = $1", {id}).rows.at(0).integer(0);
    });
    return coin;
}

const std::vector<std::string> kQuick = {"--match-questions", "2", "--match-wait-seconds", "0.3"};

TEST(MatchE2E, TwoPlayersAreScoredByTheServerAndEachPaidOnce) {
    DevServer server(kQuick);
    Player a(server.port, "dev-a"), b(server.port, "dev-b");
    a->emit("reqRandomConnect", search(a.id));
    b->emit("reqRandomConnect", search(b.id));
    const json room = a->waitFor("resRandomConnect");
    EXPECT_EQ(b->waitFor("resRandomConnect")["listData"]["roomname"], room["listData"]["roomname"]);
    ASSERT_FALSE(room["isBot"].get<bool>());
    const std::string name = room["listData"]["roomname"];
    const auto& qs = room["dailyquestionbank"];
    ASSERT_EQ(qs.size(), 2u);
    for (int q = 0; q < 2; ++q) {
        a->emit("reqRandomScore", answer(a.id, name, q, qs[q]["ans"], false));
        // b claims a right answer with a wrong option.
        const std::string wrong =
            qs[q]["options1"] == qs[q]["ans"] ? qs[q]["options2"] : qs[q]["options1"];
        b->emit("reqRandomScore", answer(b.id, name, q, wrong, true));
        for (int n = 0; n < 2; ++n) {
            const json s = a->waitFor("resRandomScore")["score"];
            EXPECT_EQ(s["isans"].get<bool>(), s["userid"] == a.id);
            b->waitFor("resRandomScore");
        }
    }
    const json overA = a->waitFor("resRandomGameOver")["gameovedata"];
    const json overB = b->waitFor("resRandomGameOver")["gameovedata"];
    EXPECT_EQ(overA["winuserid"], a.id);
    EXPECT_EQ(overA["friendcoin"], 100);
    EXPECT_EQ(overB["friendcoin"], 0);
    EXPECT_EQ(overB["coin"], 100);
    EXPECT_EQ(overA["usercoin"], coinsInStore(server, a.id));
    EXPECT_EQ(overB["usercoin"], coinsInStore(server, b.id));
    EXPECT_EQ(overA["usercoin"].get<std::int64_t>(), overB["usercoin"].get<std::int64_t>() + 100);
    // The client cannot end it again or claim more.
    a->emit("reqRandomGameOver", {{"userid", a.id},
                                  {"coin", 1000},
                                  {"ltype", "guest"},
                                  {"level", 1},
                                  {"isBot", false},
                                  {"roomname", name}});
    EXPECT_EQ(a->waitFor("resRandomGameOver")["gameovedata"]["usercoin"], overA["usercoin"]);
    EXPECT_EQ(overA["usercoin"], coinsInStore(server, a.id));
}

TEST(MatchE2E, ALonePlayerGetsABotWhosePayoutIsCappedAndPaidOnce) {
    DevServer server(kQuick);
    Player a(server.port, "dev-lone");
    const auto before = coinsInStore(server, a.id);
    a->emit("reqRandomConnect", search(a.id));
    const json room = a->waitFor("resRandomConnect");
    EXPECT_TRUE(room["isBot"].get<bool>());
    ASSERT_EQ(room["listData"]["user"].size(), 1u);
    EXPECT_EQ(room["listData"]["user"][0]["userid"], a.id);
    const json over = {{"userid", a.id},   {"coin", 500},
                       {"ltype", "guest"}, {"level", 1},
                       {"isBot", true},    {"roomname", room["listData"]["roomname"]}};
    // At once: no question can have been played, so nothing is paid.
    a->emit("reqRandomGameOver", over);
    const json first = a->waitFor("resRandomGameOver");
    EXPECT_EQ(first["gameovedata"]["friendcoin"], 0);
    EXPECT_EQ(first["gameovedata"]["usercoin"], before);
    a->emit("reqRandomGameOver", over);
    EXPECT_EQ(a->waitFor("resRandomGameOver")["seq"], first["seq"]);
    EXPECT_EQ(coinsInStore(server, a.id), before);
}

TEST(MatchE2E, ABotMatchOfFullLengthPaysTheScore) {
    DevServer server({"--match-questions", "2", "--match-wait-seconds", "0.1",
                      "--match-min-question-seconds", "0.000001"});
    Player a(server.port, "dev-bot");
    const auto before = coinsInStore(server, a.id);
    a->emit("reqRandomConnect", search(a.id));
    const json room = a->waitFor("resRandomConnect");
    a->emit("reqRandomGameOver", {{"userid", a.id},
                                  {"coin", 130},
                                  {"ltype", "guest"},
                                  {"level", 1},
                                  {"isBot", true},
                                  {"roomname", room["listData"]["roomname"]}});
    // Capped at 50 for each of the 2 questions, and in steps of 50.
    EXPECT_EQ(a->waitFor("resRandomGameOver")["gameovedata"]["usercoin"], before + 100);
    EXPECT_EQ(coinsInStore(server, a.id), before + 100);
}

TEST(MatchE2E, ADroppedPlayerSigningInAgainWithinTheGraceGoesBackIntoTheRoom) {
    std::vector<std::string> args = kQuick;
    args.insert(args.end(), {"--match-grace-seconds", "60"});
    DevServer server(args);
    Player a(server.port, "dev-ra"), b(server.port, "dev-rb");
    a->emit("reqRandomConnect", search(a.id));
    b->emit("reqRandomConnect", search(b.id));
    const json room = a->waitFor("resRandomConnect");
    b->waitFor("resRandomConnect");
    const std::string name = room["listData"]["roomname"];
    a->emit("reqRandomScore", answer(a.id, name, 0, room["dailyquestionbank"][0]["ans"], true));
    a->waitFor("resRandomScore");
    b.client.reset();  // the connection drops
    ASSERT_TRUE(server.process->waitForLog(
        [](const json& l) { return l.value("msg", "") == "match connection lost"; }));
    EioClient again(server.port);
    again.emit("reqGuestLogin", {{"userid", "dev-rb"}, {"firetoken", ""}});
    again.waitFor("resGuestLogin");
    const json back = again.waitFor("resRandomConnect");
    EXPECT_EQ(back["listData"]["roomname"], name);
    EXPECT_EQ(again.waitFor("resRandomScore")["score"]["userid"], a.id);
    again.emit("reqRandomScore", answer(b.id, name, 0, "no", false));
    EXPECT_TRUE(again.waitFor("resRandomScore")["score"]["newQuestion"].get<bool>());
    EXPECT_TRUE(a->waitFor("resRandomScore")["score"]["newQuestion"].get<bool>());
}

TEST(MatchE2E, APlayerGoneForTheGraceLosesToTheOneWhoStayed) {
    std::vector<std::string> args = kQuick;
    args.insert(args.end(), {"--match-grace-seconds", "0.3"});
    DevServer server(args);
    Player a(server.port, "dev-ga"), b(server.port, "dev-gb");
    a->emit("reqRandomConnect", search(a.id));
    b->emit("reqRandomConnect", search(b.id));
    a->waitFor("resRandomConnect");
    b->waitFor("resRandomConnect");
    b.client.reset();
    EXPECT_EQ(a->waitFor("resDisconnectUser")["userid"], b.id);
    const json over = a->waitFor("resRandomGameOver")["gameovedata"];
    EXPECT_EQ(over["winuserid"], a.id);
    EXPECT_EQ(over["usercoin"], coinsInStore(server, a.id));
}

struct Friend {
    std::unique_ptr<EioClient> client;
    std::string id;
};

Friend socialPlayer(std::uint16_t port, const std::string& name) {
    const auto r = http(port, "GET", "/dev-idp/signin?name=" + name);
    const auto who = json::parse(r.body);
    Friend f{std::make_unique<EioClient>(port), ""};
    f.client->emit("reqRegister", {{"userid", who["userId"]},
                                   {"name", who["name"]},
                                   {"profilepic", ""},
                                   {"type", "facebook"},
                                   {"dtype", "ANDROID"},
                                   {"firetoken", ""},
                                   {"coin", 0},
                                   {"diamond", 0},
                                   {"refercode", ""},
                                   {"token", who["token"]}});
    f.id = f.client->waitFor("resRegister")["data"]["userid"];
    return f;
}

TEST(MatchE2E, FriendsAreListedAndAnAcceptedInvitationLeadsBothIntoAMatch) {
    DevServer server(kQuick);
    Friend asha = socialPlayer(server.port, "Asha"), ravi = socialPlayer(server.port, "Ravi");
    Player g(server.port, "dev-guest");
    g->emit("reqFriendList", {{"userid", g.id}});
    EXPECT_FALSE(g->waitFor("resFriendList")["status"].get<bool>());

    asha.client->emit("reqFriendList", {{"userid", asha.id}});
    const json list = asha.client->waitFor("resFriendList");
    ASSERT_EQ(list["friendList"].size(), 1u);
    EXPECT_EQ(list["friendList"][0]["userid"], ravi.id);
    EXPECT_EQ(list["friendList"][0]["name"], "Ravi");
    EXPECT_TRUE(list["friendList"][0]["onOff"].get<bool>());

    asha.client->emit(
        "reqPlayInvitation",
        {{"userid", asha.id}, {"profilepic", ""}, {"name", "Asha"}, {"frienduserid", ravi.id}});
    const json invitation = ravi.client->waitFor("resPlayInvitation");
    EXPECT_EQ(invitation["userid"], asha.id);
    EXPECT_EQ(invitation["name"], "Asha");
    EXPECT_EQ(asha.client->waitFor("resPlayInvitation")["friendname"], "Ravi");
    ravi.client->emit(
        "reqRoomConnect",
        {{"frienduserid", asha.id}, {"roomname", invitation["roomname"]}, {"type", "accept"}});
    EXPECT_EQ(ravi.client->waitFor("resRoomConnect")["type"], "accept");
    EXPECT_EQ(asha.client->waitFor("resAcceptInvitation")["frienduserid"], ravi.id);
    EXPECT_EQ(asha.client->waitFor("resRandomConnect")["listData"]["roomname"],
              invitation["roomname"]);
    EXPECT_EQ(ravi.client->waitFor("resRandomConnect")["listData"]["roomname"],
              invitation["roomname"]);

    // A guest is nobody's friend: inviting one is refused.
    g->emit("reqPlayInvitation",
            {{"userid", g.id}, {"profilepic", ""}, {"name", "G"}, {"frienduserid", asha.id}});
    ASSERT_TRUE(server.process->waitForLog([](const json& l) {
        return l.value("msg", "") == "request refused" && l.value("reason", "") == "not_friend";
    }));
    const json refused = g->waitFor("resRefused");
    EXPECT_EQ(refused["event"], "reqPlayInvitation");
    EXPECT_EQ(refused["reason"], "not_friend");
}

// Two nodes on one PostgreSQL database: players connected to different nodes are paired,
// play, and are paid once; a lone player on either node gets a bot.
TEST(MatchE2E, PlayersOnTwoNodesOfOneDatabasePlayEachOther) {
    KW_REQUIRE_POSTGRES(cluster);
    const std::string schema = "match_" + kw::server::randomId128();
    kw::server::db::PgStore store(cluster.conninfo, cluster.password, 1);
    store.transact([&](kw::server::db::Tx& tx) { tx.execScript("CREATE SCHEMA " + schema); });
    std::vector<std::string> args = {
        "--database",           "postgres",
        "--postgres",           cluster.conninfo + " options='-csearch_path=" + schema + "'",
        "--match-questions",    "2",
        "--match-wait-seconds", "30"};
    const std::map<std::string, std::string> env = {
        {"KWELMORA_DB_PASSWORD_FILE", std::string(std::getenv("KW_PG_STATE")) + "/password"}};
    DevServer one(args, env), two(args, env);
    Player a(one.port, "dev-node-a"), b(two.port, "dev-node-b");
    a->emit("reqRandomConnect", search(a.id));
    ASSERT_TRUE(one.process->waitForLog(
        [](const json& l) { return l.value("msg", "") == "match network"; }));
    b->emit("reqRandomConnect", search(b.id));
    const json room = a->waitFor("resRandomConnect");
    EXPECT_EQ(b->waitFor("resRandomConnect")["listData"]["roomname"], room["listData"]["roomname"]);
    const std::string name = room["listData"]["roomname"];
    const auto& qs = room["dailyquestionbank"];
    for (int q = 0; q < 2; ++q) {
        b->emit("reqRandomScore", answer(b.id, name, q, "no such option", true));
        a->emit("reqRandomScore", answer(a.id, name, q, qs[q]["ans"], false));
        for (int n = 0; n < 2; ++n) {
            a->waitFor("resRandomScore");
            const json s = b->waitFor("resRandomScore")["score"];
            EXPECT_EQ(s["isans"].get<bool>(), s["userid"] == a.id);
        }
    }
    const json overA = a->waitFor("resRandomGameOver")["gameovedata"];
    const json overB = b->waitFor("resRandomGameOver")["gameovedata"];
    EXPECT_EQ(overA["winuserid"], a.id);
    EXPECT_EQ(overB["winuserid"], a.id);
    EXPECT_EQ(overB["coin"], 100);
    std::int64_t coinA = -1, coinB = -1;
    store.transact([&](kw::server::db::Tx& tx) {
        tx.execScript("SET LOCAL search_path TO " + schema);
        EXPECT_EQ(kw::server::Wallet::audit(tx, a.id), "");
        coinA = tx.exec("SELECT coin FROM accounts WHERE id = $1", {a.id}).rows.at(0).integer(0);
        coinB = tx.exec("SELECT coin FROM accounts WHERE id = $1", {b.id}).rows.at(0).integer(0);
    });
    EXPECT_EQ(overA["usercoin"], coinA);
    EXPECT_EQ(overB["usercoin"], coinB);
    EXPECT_EQ(coinA, coinB + 100);
}

TEST(MatchE2E, OnTwoNodesALonePlayerGetsABotAndALeaverLosesAcrossNodes) {
    KW_REQUIRE_POSTGRES(cluster);
    const std::string schema = "match_" + kw::server::randomId128();
    kw::server::db::PgStore store(cluster.conninfo, cluster.password, 1);
    store.transact([&](kw::server::db::Tx& tx) { tx.execScript("CREATE SCHEMA " + schema); });
    std::vector<std::string> args = {"--database",
                                     "postgres",
                                     "--postgres",
                                     cluster.conninfo + " options='-csearch_path=" + schema + "'",
                                     "--match-wait-seconds",
                                     "0.5",
                                     "--match-grace-seconds",
                                     "0.3"};
    const std::map<std::string, std::string> env = {
        {"KWELMORA_DB_PASSWORD_FILE", std::string(std::getenv("KW_PG_STATE")) + "/password"}};
    DevServer one(args, env), two(args, env);
    Player lone(two.port, "dev-node-lone");
    lone->emit("reqRandomConnect", search(lone.id, "hindi"));
    EXPECT_TRUE(lone->waitFor("resRandomConnect")["isBot"].get<bool>());

    Player a(one.port, "dev-node-c"), b(two.port, "dev-node-d");
    a->emit("reqRandomConnect", search(a.id));
    b->emit("reqRandomConnect", search(b.id));
    const json room = a->waitFor("resRandomConnect");
    ASSERT_FALSE(room["isBot"].get<bool>());
    b->waitFor("resRandomConnect");
    // The player of the other node goes: its node tells the room's node, which gives the win.
    (room["listData"]["user"][0]["userid"] == a.id ? b : a).client.reset();
    EioClient& stays = room["listData"]["user"][0]["userid"] == a.id ? *a : *b;
    stays.waitFor("resDisconnectUser");
    EXPECT_FALSE(stays.waitFor("resRandomGameOver")["gameovedata"]["isDrawGame"].get<bool>());
}

}  // namespace
