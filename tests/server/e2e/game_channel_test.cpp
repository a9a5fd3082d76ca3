// The Socket.IO game channel of the real server: hostile requests, the login binding, a
// kill -9 in the middle of wallet changes, draining on SIGTERM, and two servers on one
// PostgreSQL database.
#include "server/src/random_id.hpp"
#include "server/src/store/pg_store.hpp"
#include "server/src/store/sqlite_store.hpp"
#include "server/src/wallet.hpp"
#include "tests/server/e2e/dev_server.hpp"
#include "tests/server/e2e/eio_client.hpp"
#include "tests/server/e2e/http_client.hpp"
#include "tests/server/support/postgres.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <set>
#include <thread>

using namespace kwtest;
using nlohmann::json;

namespace {

// Returns the account id the server gives for `devid`. The same devid leads to the same account,
// also after a reconnect, a restart or through a second server, and the tests below rely on it.
// The login also binds this connection to the account; wallet requests sent before it are refused.
std::string login(EioClient& client, const std::string& devid) {
    client.emit("reqDevLogin", {{"devid", devid}, {"name", "Tester"}});
    return client.waitFor("resDevLogin")["data"]["userid"].get<std::string>();
}

// The request id is what makes a change repeatable: sent again with the same id, it counts once.
// Tests that resend must therefore build the same ids, and new changes need new ones. The amounts
// are signed, so a negative coin spends.
json walletChange(const std::string& userid, std::int64_t coin, const std::string& requestId) {
    return {{"userid", userid},
            {"coin", coin},
            {"diamond", 0},
            {"ctype", "spin"},
            {"requestid", requestId}};
}

// Takes the next resDevWallet as its answer, so the answers to earlier wallet requests must have
// been read before, or an older balance is returned. The random id keeps a probe from being taken
// for a repeat of an earlier request.
std::int64_t coinsOf(EioClient& client, const std::string& userid) {
    // A change of zero answers with the balances and changes nothing.
    client.emit("reqDevWallet", walletChange(userid, 0, "probe-" + kw::server::randomId128()));
    return client.waitFor("resDevWallet")["coinupdate"]["coin"].get<std::int64_t>();
}

}  // namespace

TEST(GameChannel, HostileRequestsAreRefusedAndChangeNothing) {
    DevServer server;
    EioClient client(server.port);
    const std::string me = login(client, "hostile");
    client.emit("reqDevWallet", walletChange(me, 100, "seed"));
    ASSERT_EQ(client.waitFor("resDevWallet")["coinupdate"]["coin"], 100);

    // A second account on its own connection, so that the first can name an account that exists
    // but is not the one it is bound to.
    EioClient other(server.port);
    const std::string them = login(other, "victim");

    // The packets cover an unknown event, a missing payload or one of the wrong type, fields
    // missing, of the wrong type, out of range or too long, another player's account and bad
    // logins. They are raw because emit() cannot send an event without a payload.
    const std::vector<std::string> packets = {
        R"(42["reqNoSuchThing",{}])",
        R"(42["reqDevWallet"])",
        R"(42["reqDevWallet","text"])",
        R"(42["reqDevWallet",[1,2]])",
        R"(42["reqDevWallet",null])",
        R"(42["reqDevWallet",{"userid":")" + me + R"(","coin":"50","diamond":0,"ctype":"spin"}])",
        R"(42["reqDevWallet",{"userid":")" + me + R"(","coin":50.5,"diamond":0,"ctype":"spin"}])",
        R"(42["reqDevWallet",{"userid":")" + me +
            R"(","coin":-101000000,"diamond":0,"ctype":"spin"}])",
        R"(42["reqDevWallet",{"userid":")" + me + R"(","coin":50,"diamond":0}])",
        R"(42["reqDevWallet",{"userid":")" + me + R"(","coin":50,"diamond":true,"ctype":"spin"}])",
        R"(42["reqDevWallet",{"userid":")" + me + R"(","coin":50,"diamond":0,"ctype":")" +
            std::string(200, 'x') + R"("}])",
        R"(42["reqDevWallet",{"userid":")" + them + R"(","coin":-50,"diamond":0,"ctype":"spin"}])",
        R"(42["reqDevWallet",{"coin":50,"diamond":0,"ctype":"spin"}])",
        R"(42["reqDevLogin",{"devid":""}])",
        R"(42["reqDevLogin",{"devid":12}])",
        R"(42[")" + std::string(300, 'q') + R"(",{}])",
    };
    // Nothing is read between the packets. The refusals that arrive are parked by the later waits
    // and counted at the end with take().
    for (const auto& p : packets) client.sendRaw(p);
    // Spending more than the balance is answered but not applied.
    client.emit("reqDevWallet", walletChange(me, -1000, "too-much"));
    // The balance is 100, so spending 1000 must fail; yet the request is well formed, so the
    // answer is a resDevWallet with applied false and not a resRefused.
    EXPECT_EQ(client.waitFor("resDevWallet")["applied"], false);

    EXPECT_EQ(coinsOf(client, me), 100);
    EXPECT_EQ(coinsOf(other, them), 0);
    // Every refused request was answered as refused, and only so.
    const auto refused = client.take("resRefused");
    // take() has removed the refusals and the waits have used up the expected answers, so anything
    // left would be an answer that one of the packets should not have got.
    EXPECT_EQ(client.pending(), 0u) << "a refused request was answered as done";
    EXPECT_EQ(refused.size(), packets.size());
    for (const auto& r : refused) EXPECT_EQ(r["status"], false) << r.dump();
    const auto metrics = http(server.port, "GET", "/metrics").body;
    // Just one packet names the other account, hence the count of 1. The wallet request without a
    // userid must not be counted under this reason.
    EXPECT_NE(metrics.find("kwelmora_refusals_total{reason=\"other_account\"} 1"),
              std::string::npos)
        << metrics;
    EXPECT_NE(metrics.find("kwelmora_connections 2"), std::string::npos);
    EXPECT_TRUE(server.process->waitForLog([](const json& l) {
        return l.value("msg", "") == "request refused" && l.value("reason", "") == "other_account";
    }));
}

// The binding belongs to the connection, not to the device. The inner scope closes the first
// connection; on the second, change "b" is sent before the login and its refusal is parked while
// login() waits. A balance of 40 and not 80 shows that "b" was not applied.
TEST(GameChannel, ReconnectingNeedsAFreshLogin) {
    DevServer server;
    std::string id;
    {
        EioClient first(server.port);
        id = login(first, "phone-1");
        first.emit("reqDevWallet", walletChange(id, 40, "a"));
        first.waitFor("resDevWallet");
    }
    EioClient second(server.port);
    second.emit("reqDevWallet", walletChange(id, 40, "b"));  // not bound yet: refused
    EXPECT_EQ(login(second, "phone-1"), id);
    EXPECT_EQ(coinsOf(second, id), 40);
}

TEST(GameChannel, KillDuringWalletChangesLeavesNothingHalfApplied) {
    // Both limits are well above the 1000 changes sent in one go, so none is turned away for rate
    // or queue length.
    const std::vector<std::string> roomy = {"--rate-burst", "5000", "--max-queued-per-connection",
                                            "5000"};
    DevServer server(roomy);
    constexpr int kChanges = 1000;
    std::string id;
    std::set<std::string> acknowledged;
    {
        EioClient client(server.port);
        id = login(client, "crash");
        std::vector<std::pair<std::string, json>> batch;
        // Every third change spends 2 and the others add 5: w0 is -2, w1 and w2 are +5, w3 is -2.
        // After w2 the balance is 10 and it stays positive from there, so w0 is the one change
        // that meets an empty wallet.
        for (int i = 0; i < kChanges; ++i)
            batch.emplace_back("reqDevWallet",
                               walletChange(id, i % 3 == 0 ? -2 : 5, "w" + std::to_string(i)));
        client.emitBatch(batch);
        // Waits for 20 applied changes, so there is something that must survive, while many of the
        // 1000 may still be queued or running. The answer to w0 has applied false and is not
        // counted.
        while (acknowledged.size() < 20) {
            const json answer = client.waitFor("resDevWallet");
            if (answer["applied"] == true)
                acknowledged.insert(answer["requestid"].get<std::string>());
        }
        // SIGKILL cannot be caught, so no shutdown code runs. The wait makes sure the process is
        // gone before its database is opened here.
        server.process->signal(SIGKILL);
        ASSERT_TRUE(server.process->wait().has_value());
    }

    // Opens the database directly, audits the account and demands that each acknowledged change is
    // in the ledger. The reverse is not demanded: a change may have been committed and its answer
    // lost with the process. It runs twice, once with the server dead and once beside the
    // restarted one.
    auto check = [&](std::size_t* rows) {
        kw::server::db::SqliteStore store(server.dataDir() + "/kwelmora.db", 1, 10000);
        store.transact([&](kw::server::db::Tx& tx) {
            EXPECT_EQ(kw::server::Wallet::audit(tx, id), "");
            std::set<std::string> inLedger;
            for (const auto& row : kw::server::Wallet::ledger(tx, id))
                inLedger.insert(row.requestId);
            for (const auto& r : acknowledged)
                EXPECT_TRUE(inLedger.count(r)) << r << " was answered but lost";
            *rows = inLedger.size();
        });
    };
    std::size_t rowsAfterKill = 0;
    check(&rowsAfterKill);
    // How far the server got differs from run to run, so the number goes into the test report and
    // is not compared with anything.
    RecordProperty("rows_before_kill", static_cast<int>(rowsAfterKill));

    // After a restart the client sends everything again: each change counts exactly once.
    server.start(roomy);
    EioClient client(server.port);

    ASSERT_EQ(login(client, "crash"), id);

    // The same ids with the same amounts as before the kill. Those already in the ledger must be
    // answered without being applied again.
    std::vector<std::pair<std::string, json>> batch;
    for (int i = 0; i < kChanges; ++i)
        batch.emplace_back("reqDevWallet",
                           walletChange(id, i % 3 == 0 ? -2 : 5, "w" + std::to_string(i)));
    client.emitBatch(batch);
    // Repeated or new, each change gets one answer. All are read here because coinsOf() would
    // otherwise take one of them for its own.
    for (int i = 0; i < kChanges; ++i) client.waitFor("resDevWallet");
    // The first change (-2) was refused on the empty wallet before the kill; refused changes
    // are not recorded, so now, with coins there, it applies like all the others.
    std::int64_t expected = 0;
    // Of 0 to 999, 334 numbers divide by 3 and 666 do not: 666 * 5 - 334 * 2 = 2662.
    for (int i = 0; i < kChanges; ++i) expected += i % 3 == 0 ? -2 : 5;
    EXPECT_EQ(coinsOf(client, id), expected);
    std::size_t rows = 0;
    check(&rows);
    // One row for each id, w0 now included. The probe in coinsOf() must not have added a row, or
    // the count would be 1001.
    EXPECT_EQ(rows, static_cast<std::size_t>(kChanges));
}

TEST(GameChannel, SigtermFinishesRunningRequestsAndExitsCleanly) {
    DevServer server({"--rate-burst", "1000", "--max-queued-per-connection", "1000"});
    EioClient client(server.port);
    const std::string id = login(client, "drain");
    std::vector<std::pair<std::string, json>> batch;
    for (int i = 0; i < 100; ++i)
        batch.emplace_back("reqDevWallet", walletChange(id, 1, "d" + std::to_string(i)));
    client.emitBatch(batch);
    // The first answer proves that the server is working on the batch when the signal comes;
    // without it the signal could arrive before any change was taken.
    std::vector<json> answers = {client.waitFor("resDevWallet")};
    server.process->signal(SIGTERM);
    // Gathers the remaining answers until the server closes the connection. Refusals of late
    // requests have another event name and are left out.
    for (auto& a : client.collectUntilClosed("resDevWallet")) answers.push_back(a);
    const auto status = server.process->wait();
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << server.process->logText();
    EXPECT_TRUE(
        server.process->waitForLog([](const json& l) { return l.value("msg", "") == "stopped"; }));
    kw::server::db::SqliteStore store(server.dataDir() + "/kwelmora.db", 1, 10000);
    store.transact([&](kw::server::db::Tx& tx) {
        EXPECT_EQ(kw::server::Wallet::audit(tx, id), "");
        // Requests that arrived after the signal were refused; every one taken before it was
        // carried out and answered before the connections closed.
        std::set<std::string> answered;
        for (const auto& a : answers) answered.insert(a["requestid"].get<std::string>());
        std::set<std::string> inLedger;
        for (const auto& row : kw::server::Wallet::ledger(tx, id)) inLedger.insert(row.requestId);
        // Equality checks both directions: an answered change missing from the ledger was lost,
        // and a recorded one without an answer was left hanging. Each change adds 1 coin, so none
        // can be answered as not applied for want of coins, which would upset the comparison.
        EXPECT_EQ(answered, inLedger);
    });
}

TEST(GameChannel, TwoServersOnOnePostgresShareAccountsAndKeepTheLedgerWhole) {
    KW_REQUIRE_POSTGRES(cluster);
    // A schema with a random name keeps this run apart from others on the same cluster. It must
    // exist before the servers start, since their search_path points to it.
    const std::string schema = "e2e_" + kw::server::randomId128();
    kw::server::db::PgStore admin(cluster.conninfo, cluster.password, 1);
    admin.transact([&](kw::server::db::Tx& tx) { tx.execScript("CREATE SCHEMA " + schema); });
    const std::string conninfo = cluster.conninfo + " options='-csearch_path=" + schema + "'";
    const char* state = std::getenv("KW_PG_STATE");
    const std::map<std::string, std::string> env = {
        {"KWELMORA_DB_PASSWORD_FILE", std::string(state) + "/password"}};
    const std::vector<std::string> args = {"--database",
                                           "postgres",
                                           "--postgres",
                                           conninfo,
                                           "--rate-burst",
                                           "1000",
                                           "--max-queued-per-connection",
                                           "1000"};
    DevServer a(args, env), b(args, env);

    constexpr int kChanges = 60;
    std::string idA, idB;
    std::thread other([&] {
        // An exception that left the thread function would end the whole test program, so it is
        // turned into a failure of this test.
        try {
            EioClient client(b.port);
            idB = login(client, "shared");
            std::vector<std::pair<std::string, json>> batch;
            for (int i = 0; i < kChanges; ++i)
                batch.emplace_back("reqDevWallet", walletChange(idB, 3, "r" + std::to_string(i)));
            client.emitBatch(batch);
            for (int i = 0; i < kChanges; ++i) client.waitFor("resDevWallet");
        } catch (const std::exception& e) {
            ADD_FAILURE() << "second client: " << e.what();
        }
    });
    EioClient client(a.port);
    idA = login(client, "shared");
    std::vector<std::pair<std::string, json>> batch;
    // Half of these ids are also sent through the other server: those count once.
    for (int i = kChanges / 2; i < kChanges + kChanges / 2; ++i)
        batch.emplace_back("reqDevWallet", walletChange(idA, 3, "r" + std::to_string(i)));
    client.emitBatch(batch);
    for (int i = 0; i < kChanges; ++i) client.waitFor("resDevWallet");
    // Joined before idB is read, since the other thread writes it, and before the balance is asked
    // for, so that both batches are complete.
    other.join();
    // Both clients log in with the same devid at about the same time through different servers,
    // and still one account must come of it.
    EXPECT_EQ(idA, idB);
    // The other server gets r0 to r59 and this one r30 to r89. The 30 shared ids count once, which
    // leaves 90 changes of 3 coins, or 270.
    EXPECT_EQ(coinsOf(client, idA), 3 * (kChanges + kChanges / 2));
    admin.transact([&](kw::server::db::Tx& tx) {
        // The admin connection was opened without the search_path option, so it has to be set
        // before the audit and the ledger can find the servers' tables.
        tx.execScript("SET search_path TO " + schema);
        EXPECT_EQ(kw::server::Wallet::audit(tx, idA), "");
        EXPECT_EQ(kw::server::Wallet::ledger(tx, idA).size(),
                  static_cast<std::size_t>(kChanges + kChanges / 2));
    });
    // Both servers are stopped and waited for before the schema is dropped, so no connection of
    // theirs still uses its tables.
    a.process->signal(SIGTERM);
    b.process->signal(SIGTERM);
    a.process->wait();
    b.process->wait();
    admin.transact(
        [&](kw::server::db::Tx& tx) { tx.execScript("DROP SCHEMA " + schema + " CASCADE"); });
}
