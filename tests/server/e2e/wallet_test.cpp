// The wallet messages on the real server over loopback, on SQLite and on the PostgreSQL test
// cluster: the coin shop's exchange at the server's offers, the reward mails of a referral and
// of a social sign-in claimed once, general notifications posted with `kwelmora-server
// notify`, the leaderboard, the partner games and their click counter, and the cash-withdrawal
// request with its daily limit, mailed through a local SMTP server with STARTTLS (aiosmtpd)
// that is stopped and started again.
#include "server/src/wallet.hpp"
#include "server/src/random_id.hpp"
#include "server/src/store/pg_store.hpp"
#include "server/src/store/sqlite_store.hpp"
#include "tests/server/e2e/dev_server.hpp"
#include "tests/server/e2e/eio_client.hpp"
#include "tests/server/e2e/http_client.hpp"
#include "tests/server/support/postgres.hpp"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <thread>

using namespace kwtest;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Serves as the SMTP login on both sides, and the withdrawal test also expects it as the recipient
// in the To header.
constexpr const char* kMailbox = "kwelmora@localhost";
// A distinctive value, because the withdrawal test searches the outbox rows and the server's log
// for it and a common word could match by chance.
constexpr const char* kSmtpPassword = "smtp-secret-71f3";

// Runs a program to its end; returns its exit status.
int run(const std::vector<std::string>& args, const std::map<std::string, std::string>& env = {}) {
    // The child leaves only through execv or _exit, so it never returns into the test runner it
    // was forked from. No PATH search happens, so args[0] has to be a path.
    const pid_t pid = fork();
    if (pid == 0) {
        for (const auto& [k, v] : env) setenv(k.c_str(), v.c_str(), 1);
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal gives -1, which cannot be mistaken for the statuses 0 and 2 the
    // tests compare with.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The local mail server (tests/server/smtp_standin.py) as a child process.
class SmtpStandIn {
  public:
    // The first start asks for port 0 and a new CA. The "ready" file then holds the port that was
    // picked, and it is kept in port_ for every later start.
    explicit SmtpStandIn(fs::path dir) : dir_(std::move(dir)) {
        fs::create_directories(dir_);
        start(true);
        std::ifstream(dir_ / "ready") >> port_;
    }
    ~SmtpStandIn() { stop(); }

    // Returns only once the "ready" file exists. After a stop() it passes the port already known,
    // so a server configured with that port reaches the mail server again without a restart of its
    // own.
    void start(bool makeCa = false) {
        pid_ = fork();
        if (pid_ == 0) {
            const std::string script = std::string(KW_SOURCE_DIR) + "/tests/server/smtp_standin.py";
            const std::string port = std::to_string(port_);
            std::vector<const char*> argv = {
                "/usr/bin/python3", script.c_str(), "--dir",  dir_.c_str(), "--port",
                port.c_str(),       "--user",       kMailbox, "--password", kSmtpPassword};
            // Only the constructor's call asks for a CA; a restart leaves the flag out, because
            // the server under test was already given the path of the first one.
            if (makeCa) argv.push_back("--make-ca");
            argv.push_back(nullptr);
            execv(argv[0], const_cast<char* const*>(argv.data()));
            _exit(127);
        }
        // Waits at most 600 times 50 ms, which is 30 seconds, and looks at the file once more
        // before giving up.
        for (int i = 0; i < 600 && !fs::exists(dir_ / "ready"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (!fs::exists(dir_ / "ready"))
            throw std::runtime_error("the SMTP stand-in did not start");
    }
    // May be called twice: the destructor runs it again after a test has stopped the server
    // itself, and pid_ is then -1. Without the guard, kill(-1) would signal every process the user
    // may signal.
    void stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
        // A leftover file would make the next start() return at once, before the new process is
        // ready.
        fs::remove(dir_ / "ready");
    }
    // The messages it took, oldest first.
    std::vector<std::string> mails() const {
        std::vector<std::string> out;
        // Messages are files numbered from 1.eml without gaps, so the first number that cannot be
        // opened ends the list.
        for (int n = 1;; ++n) {
            std::ifstream in(dir_ / "mail" / (std::to_string(n) + ".eml"), std::ios::binary);
            if (!in) return out;
            std::stringstream text;
            text << in.rdbuf();
            out.push_back(text.str());
        }
    }
    std::uint16_t port() const { return port_; }
    std::string caFile() const { return (dir_ / "ca.pem").string(); }

  private:
    fs::path dir_;
    std::uint16_t port_ = 0;  // 0 until the first start picked one
    pid_t pid_ = -1;
};

// Collects six bits a character and emits a byte whenever eight are there. Characters outside the
// table, such as line breaks and the "=" padding, are skipped, so wrapped mail bodies decode
// without preparation.
std::string base64Decode(const std::string& in) {
    static const std::string table =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    unsigned value = 0;
    int bits = 0;
    for (char c : in) {
        const auto at = table.find(c);
        if (at == std::string::npos) continue;
        // The value is never cleared: old bits are shifted out of the unsigned at the top, and the
        // mask below picks only the eight that are due.
        value = (value << 6) | static_cast<unsigned>(at);
        bits += 6;
        if (bits >= 8) {
            // For "QQ==", Q is 16, so two characters give 16 * 64 + 16 = 1040 in 12 bits. Four
            // bits stay behind, 1040 >> 4 is 65, and "A" comes out; the last four bits are
            // dropped.
            bits -= 8;
            out += static_cast<char>((value >> bits) & 0xFF);
        }
    }
    return out;
}

// The decoded body of a message the server made (base64 after the blank line).
std::string bodyOf(const std::string& mail) {
    const auto at = mail.find("\r\n\r\n");
    return at == std::string::npos ? "" : base64Decode(mail.substr(at + 4));
}

// The zero coins and diamonds are merely what the client says; the tests expect the start amounts
// of kSettings instead.
json guest(const std::string& device, const std::string& name, const std::string& code = "") {
    return {{"userid", device}, {"name", name},       {"profilepic", ""},
            {"type", "guest"},  {"dtype", "ANDROID"}, {"firetoken", nullptr},
            {"coin", 0},        {"diamond", 0},       {"refercode", code}};
}

// A connected player logged in as a new guest account.
struct Player {
    // The device id comes from the name, so names must differ within a test unless the same
    // account is wanted. The flood test relies on this to log in to "device-Flood" a second time.
    Player(std::uint16_t port, const std::string& name, const std::string& code = "")
        : client(std::make_unique<EioClient>(port)) {
        client->emit("reqGuestRegister", guest("device-" + name, name, code));
        data = client->waitFor("resGuestRegister")["data"];
        id = data["userid"];
    }
    // Relies on the naming of the messages: "CoinPurchase" is sent as "reqCoinPurchase" and
    // answered as "resCoinPurchase". A request that will be refused needs askRefused, since its
    // answer has another name.
    json ask(const std::string& name, json request) {
        client->emit("req" + name, request);
        return client->waitFor("res" + name);
    }
    // A request the server refuses: its "resRefused" names it, and reads {"status", "msg"}.
    json askRefused(const std::string& name, json request) {
        client->emit("req" + name, request);
        const json refusal = client->waitFor("resRefused");
        EXPECT_EQ(refusal.value("event", ""), "req" + name) << refusal.dump();
        // Only these two fields are kept, so a test can compare the whole object whatever else the
        // refusal carries.
        return {{"status", refusal["status"]}, {"msg", refusal["msg"]}};
    }
    std::unique_ptr<EioClient> client;
    json data;
    std::string id;
};

// The expected numbers below are worked out from these values: 700 + 2500 = 3200 coins after a
// purchase, 700 + 500 = 1200 after a referral. Changing one means changing the expectations too.
// The retry limit of one second keeps the mail tests short.
const std::vector<std::string> kSettings = {"--start-coin",
                                            "700",
                                            "--start-diamond",
                                            "20",
                                            "--refer-reward-coin",
                                            "500",
                                            "--refer-reward-diamond",
                                            "5",
                                            "--social-reward-coin",
                                            "300",
                                            "--social-reward-diamond",
                                            "2",
                                            "--withdrawals-per-day",
                                            "3",
                                            "--leaderboard-length",
                                            "3",
                                            "--smtp-retry-max-seconds",
                                            "1"};

// Runs each test once per store, named by the string parameter. SetUp prepares what PostgreSQL
// needs, a test may then add to env_, and startServer() launches the server with all of it;
// port(), notify() and the SQLite store work only after that.
class WalletStore : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        if (GetParam() == "postgres") {
            KW_REQUIRE_POSTGRES(cluster);
            // A random schema name keeps the tests apart, since they share one cluster.
            schema_ = "wal_" + kw::server::randomId128();
            // The search path travels inside the connection string, so the server's unqualified
            // table names resolve to this test's schema.
            conninfo_ = cluster.conninfo + " options='-csearch_path=" + schema_ + "'";
            // This connection uses the plain conninfo without the search path, because the schema
            // does not exist yet; inStore() selects it for each transaction instead.
            store_ =
                std::make_unique<kw::server::db::PgStore>(cluster.conninfo, cluster.password, 1);
            store_->transact(
                [&](kw::server::db::Tx& tx) { tx.execScript("CREATE SCHEMA " + schema_); });
            // The password is handed over as the path of a file in the environment; notify()
            // passes the same env_ to its own process.
            env_["KWELMORA_DB_PASSWORD_FILE"] =
                std::string(std::getenv("KW_PG_STATE")) + "/password";
            storeArgs_ = {"--database", "postgres", "--postgres", conninfo_};
        }
    }

    void startServer(std::vector<std::string> extra = {}) {
        std::vector<std::string> args = kSettings;
        args.insert(args.end(), storeArgs_.begin(), storeArgs_.end());
        args.insert(args.end(), extra.begin(), extra.end());
        server_ = std::make_unique<DevServer>(args, env_);
        // On PostgreSQL the store exists since SetUp. On SQLite it can be opened only now, because
        // the data folder belongs to the DevServer just created.
        if (!store_)
            store_ = std::make_unique<kw::server::db::SqliteStore>(
                server_->dataDir() + "/kwelmora.db", 1, 10000);
    }

    void inStore(const std::function<void(kw::server::db::Tx&)>& fn) {
        store_->transact([&](kw::server::db::Tx& tx) {
            // SET LOCAL ends with the transaction, so it has to be repeated in each one. On SQLite
            // schema_ is empty and the statement, which SQLite does not know, is left out.
            if (!schema_.empty()) tx.execScript("SET LOCAL search_path TO " + schema_);
            fn(tx);
        });
    }

    // The account's ledger is whole; returns its rows of `reason`.
    std::vector<kw::server::LedgerRow> ledgerOf(const std::string& id, const std::string& reason) {
        std::vector<kw::server::LedgerRow> rows;
        inStore([&](kw::server::db::Tx& tx) {
            // An empty string means the audit has no complaint. A complaint fails the test but
            // still lets the rows be returned.
            EXPECT_EQ(kw::server::Wallet::audit(tx, id), "");
            for (auto& row : kw::server::Wallet::ledger(tx, id))
                if (row.reason == reason) rows.push_back(row);
        });
        return rows;
    }

    // Runs the server's executable as a second process on the same store while the server is up,
    // and returns its exit status. The tests expect 0 for a posted notification and 2 for a
    // refused one.
    int notify(const std::string& language, const std::string& title, const std::string& text) {
        std::vector<std::string> args = {
            KW_SERVER_EXE, "notify", "--language", language,           "--title",     title,
            "--text",      text,     "--data",     server_->dataDir(), "--log-level", "error"};
        args.insert(args.end(), storeArgs_.begin(), storeArgs_.end());
        return run(args, env_);
    }

    std::uint16_t port() const { return server_->port; }

    // Members are destroyed in reverse order, so the test's own store connection goes before the
    // server whose data folder it may be using.
    std::unique_ptr<DevServer> server_;
    std::unique_ptr<kw::server::db::Store> store_;
    // An empty schema_ also marks the SQLite case for inStore().
    std::string schema_, conninfo_;
    std::vector<std::string> storeArgs_;
    std::map<std::string, std::string> env_;
};

// `coin` is the amount wanted and `diamond` the price offered; the server accepts only pairs it
// has on offer.
json purchase(const std::string& id, std::int64_t coin, std::int64_t diamond,
              const std::string& ctype = "BuyCoin") {
    return {
        {"userid", id}, {"coin", coin}, {"diamond", diamond}, {"ltype", "guest"}, {"ctype", ctype}};
}

}  // namespace

TEST_P(WalletStore, DiamondsBuyTheServersOffersOnly) {
    startServer();
    Player p(port(), "Buyer");
    // 20 diamonds buy the offer of 20 and then not the one of 35.
    json first = purchase(p.id, 2500, 20);
    // The requestid is what marks the second sending as a repeat rather than a new purchase.
    first["requestid"] = "buy-1";
    EXPECT_EQ(p.ask("CoinPurchase", first)["coinbuy"], json({{"coin", 3200}, {"diamond", 0}}));
    // Sent again with its requestid (the answer was lost): answered as before, traded once.
    EXPECT_EQ(p.ask("CoinPurchase", first)["coinbuy"], json({{"coin", 3200}, {"diamond", 0}}));
    // The balance is 0 diamonds by now, yet the wrong pairs are refused for the missing offer and
    // the wrong ctype for its name, so those checks come before the one of the balance.
    const struct {
        json request;
        std::string reason;
    } refused[] = {
        {purchase(p.id, 5000, 35), "not enough diamonds"},
        {purchase(p.id, 1000000, 10), "no offer of 1000000 coins for 10 diamonds"},
        {purchase(p.id, 2500, 10), "no offer of 2500 coins for 10 diamonds"},
        {purchase(p.id, 1000, 10, "QuizWin"), "a purchase is \"BuyCoin\""},
    };
    for (const auto& c : refused) {
        const json answer = p.askRefused("CoinPurchase", c.request);
        EXPECT_EQ(answer, json({{"status", false}, {"msg", c.reason}})) << c.request.dump();
    }
    // One row after two sendings and four refusals: neither the repeat nor a refused request
    // leaves a trace in the ledger.
    const auto rows = ledgerOf(p.id, "BuyCoin");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].coinDelta, 2500);
    EXPECT_EQ(rows[0].diamondDelta, -20);
    // Another account's purchase is refused before it runs.
    Player other(port(), "Other");
    // Sent without waiting for an answer, as the check is on the reason in the server's log.
    other.client->emit("reqCoinPurchase", purchase(p.id, 1000, 10));
    EXPECT_TRUE(server_->process->waitForLog([](const json& l) {
        return l.value("msg", "") == "request refused" && l.value("reason", "") == "other_account";
    }));
}

TEST_P(WalletStore, ReferralAndSocialRewardsArriveAsMailAndAreClaimedOnce) {
    startServer();
    Player owner(port(), "Owner");
    // Registering with the owner's refercode is what creates the owner's reward mail; the new
    // account itself gets none.
    Player friendOf(port(), "Friend7", owner.data["refercode"]);
    const json list = owner.ask("ReferNotification", {{"userid", owner.id}})["notification"];
    ASSERT_EQ(list.size(), 1u) << list.dump();
    const json mail = list[0];
    EXPECT_EQ(mail["type"], "refer");
    EXPECT_EQ(mail["name"], "Friend7");
    EXPECT_EQ(mail["coin"], 500);
    EXPECT_EQ(mail["diamonds"], 5);
    EXPECT_EQ(mail["uid"], owner.id);
    EXPECT_EQ(friendOf.ask("ReferNotification", {{"userid", friendOf.id}})["notification"],
              json::array());

    // The amounts are deliberately far above the reward of 500 and 5, to show that they have no
    // effect.
    const json claim = {{"userid", owner.id},
                        {"ltype", "guest"},
                        {"_id", mail["_id"]},
                        {"coin", 999999},
                        {"diamond", 999}};
    // Someone else's claim of it is refused as an unknown reward.
    json stolen = claim;
    // The friend claims under its own userid, so the request passes as its own and fails only
    // because the mail is not addressed to it.
    stolen["userid"] = friendOf.id;
    EXPECT_EQ(friendOf.askRefused("ClaimNotification", stolen),
              json({{"status", false}, {"msg", "no such reward"}}));
    // The owner is paid the server's amounts, whatever the claim says; a second claim pays
    // nothing and answers the totals.
    const json paid = owner.ask("ClaimNotification", claim)["rewards"];
    // The start amounts plus the reward: 700 + 500 = 1200 coins and 20 + 5 = 25 diamonds.
    EXPECT_EQ(paid, json({{"coin", 1200}, {"diamond", 25}, {"_id", mail["_id"]}}));
    EXPECT_EQ(owner.ask("ClaimNotification", claim)["rewards"], paid);
    // Equal answers alone would not rule out a second payment; the single ledger row does.
    EXPECT_EQ(ledgerOf(owner.id, "ReferReward").size(), 1u);
    EXPECT_EQ(ledgerOf(friendOf.id, "ReferReward").size(), 0u);
    EXPECT_EQ(owner.ask("ReferNotification", {{"userid", owner.id}})["notification"],
              json::array());
    EXPECT_EQ(owner.askRefused(
                  "ClaimNotification",
                  {{"userid", owner.id}, {"_id", "no-such-id"}, {"coin", 1}, {"diamond", 1}}),
              json({{"status", false}, {"msg", "no such reward"}}));

    // A first social sign-in leaves a social reward, once.
    const auto signIn = json::parse(http(port(), "GET", "/dev-idp/signin?name=Sona").body);
    const json reg = {{"userid", signIn["userId"]},
                      {"name", "Sona"},
                      {"profilepic", ""},
                      {"type", "google"},
                      {"dtype", "ANDROID"},
                      {"firetoken", ""},
                      {"coin", 0},
                      {"diamond", 0},
                      {"refercode", ""},
                      {"token", signIn["token"]}};
    // The first pass creates the account and its reward. The second signs in again with the same
    // token and must still find one unclaimed mail, not two.
    for (int i = 0; i < 2; ++i) {
        EioClient social(port());
        social.emit("reqRegister", reg);
        const std::string id = social.waitFor("resRegister")["data"]["userid"];
        social.emit("reqReferNotification", {{"userid", id}});
        const json rewards = social.waitFor("resReferNotification")["notification"];
        ASSERT_EQ(rewards.size(), 1u);
        EXPECT_EQ(rewards[0]["type"], "social");
        EXPECT_EQ(rewards[0]["coin"], 300);
        EXPECT_EQ(rewards[0]["diamonds"], 2);
    }
}

TEST_P(WalletStore, GeneralNotificationsLeaderboardAndPartners) {
    startServer();
    EXPECT_EQ(notify("english", "Welcome", "First news"), 0);
    EXPECT_EQ(notify("english", "Second", "Line one\nline two"), 0);
    EXPECT_EQ(notify("hindi", "नमस्ते", "हिंदी समाचार"), 0);
    // Three refusals: an unknown language, an empty title and a control character in the title.
    // The line break in the text above is accepted.
    EXPECT_EQ(notify("french", "Bonjour", "x"), 2);
    EXPECT_EQ(notify("english", "", "no title"), 2);
    EXPECT_EQ(notify("english", "Bell\x07", "control"), 2);

    // The order of creation matters: Alpha and Charlie both stay at 700 coins, and the older of
    // them takes the last place on the board.
    Player a(port(), "Alpha"), b(port(), "Bravo"), c(port(), "Charlie"), d(port(), "Delta");
    EXPECT_EQ(a.ask("NotificationList", {{"language", "english"}})["notifylist"],
              json::parse(R"([{"title":"Second","text":"Line one\nline two"},
                              {"title":"Welcome","text":"First news"}])"));
    EXPECT_EQ(a.ask("NotificationList", {{"language", "hindi"}})["notifylist"],
              json::parse(R"([{"title":"नमस्ते","text":"हिंदी समाचार"}])"));
    // Two entries is the length of the English list, while Hindi has one, so a null language is
    // answered like English.
    EXPECT_EQ(a.ask("NotificationList", {{"language", nullptr}})["notifylist"].size(), 2u);

    // Coins: Alpha 700, Bravo 3200 after a purchase, Charlie 700, Delta 1700.
    b.ask("CoinPurchase", purchase(b.id, 2500, 20));
    d.ask("CoinPurchase", purchase(d.id, 1000, 10));
    const json board = a.ask("LeaderBoardList", json::object())["data"];
    // Four accounts exist, but --leaderboard-length is 3, so Charlie is left out.
    ASSERT_EQ(board.size(), 3u) << board.dump();
    std::vector<std::string> names;
    for (const auto& row : board) {
        names.push_back(row["name"]);
        EXPECT_EQ(row.size(), 4u) << "name, profilepic, ringpic and coin only: " << row.dump();
    }
    // Equal coins: the older account first.
    EXPECT_EQ(names, (std::vector<std::string>{"Bravo", "Delta", "Alpha"}));
    EXPECT_EQ(board[0]["coin"], 3200);
    // No account id may appear anywhere in the public list, which is why the whole dump is
    // searched.
    EXPECT_EQ(board.dump().find(a.id), std::string::npos);

    const json banners = a.ask("MoreList", {{"moreListType", "ANDROID"}})["banner"];
    ASSERT_GE(banners.size(), 3u);
    const std::string base = "http://127.0.0.1:" + std::to_string(port());
    for (const auto& banner : banners) {
        const std::string pic = banner["pic"];
        // rfind from position 0 tests for a prefix. It has to hold before the base is cut off
        // below to get the path to fetch.
        ASSERT_EQ(pic.rfind(base + "/pictures/partners/", 0), 0u) << pic;
        EXPECT_EQ(http(port(), "GET", pic.substr(base.size())).status, 200) << pic;
    }
    EXPECT_EQ(banners[0]["name"], "GameZop");
    const std::string sku = banners[2]["sku_name"];
    // The counter belongs to the banner, not to the account: Alpha's click makes 1 and Bravo's
    // makes 2.
    EXPECT_EQ(a.ask("MoreAppCount", {{"sku_name", sku}})["clicks"], 1);
    EXPECT_EQ(b.ask("MoreAppCount", {{"sku_name", sku}})["clicks"], 2);
    EXPECT_EQ(a.askRefused("MoreAppCount", {{"sku_name", "nope"}}),
              json({{"status", false}, {"msg", "no partner banner of that sku_name"}}));
}

TEST_P(WalletStore, WithdrawalRequestsAreKeptLimitedAndMailedWhenTheMailServerIsBack) {
    TempDir mailDir;
    SmtpStandIn smtp(mailDir.path() / "smtp");
    // Must be set before startServer(), which hands env_ to the new process.
    env_["KWELMORA_SMTP_PASSWORD"] = kSmtpPassword;
    startServer({"--smtp-host", "localhost", "--smtp-port", std::to_string(smtp.port()),
                 "--smtp-user", kMailbox, "--smtp-ca-file", smtp.caFile()});
    Player p(port(), "Asha");
    const json form = {{"userid", p.id},
                       {"name", "Asha Rao"},
                       {"number", "+91 98765 43210"},
                       {"mail", "asha@example.com"},
                       {"address", "12 MG Road, Pune"}};
    // Waits until n mails in total have been sent since the server started, not n more. The count
    // starts again at 0 in each call because the log is read again from its first line.
    const auto sent = [&](std::size_t n) {
        std::size_t count = 0;  // the match sees every line from the first, once
        return server_->process->waitForLog([&](const json& l) {
            count += l.value("msg", "") == "withdrawal mail sent";
            return count >= n;
        });
    };
    EXPECT_EQ(p.ask("CashWithdrawal", form)["status"], true);
    ASSERT_TRUE(sent(1));
    auto mails = smtp.mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_NE(mails[0].find("Subject: PLAY AND EARN MONEY USER CASH WITHDRSWAL\r\n"),
              std::string::npos);
    EXPECT_NE(mails[0].find("X-Kwelmora-Account: " + p.id + "\r\n"), std::string::npos);
    EXPECT_NE(mails[0].find("To: <kwelmora@localhost>"), std::string::npos);
    EXPECT_EQ(bodyOf(mails[0]),
              "User Name :- Asha Rao\r\n Number :- +91 98765 43210\r\n GMail :- "
              "asha@example.com\r\n Address :- 12 MG Road, Pune");

    // While the mail server is down the request waits in the outbox; it goes once it is back.
    smtp.stop();
    // Another name makes the second mail recognizable when it arrives after the restart.
    json second = form;
    second["name"] = "Asha R.";
    EXPECT_EQ(p.ask("CashWithdrawal", second)["status"], true);
    ASSERT_TRUE(server_->process->waitForLog([](const json& l) {
        return l.value("msg", "") == "withdrawal mail not sent; it waits in the outbox";
    }));
    EXPECT_EQ(smtp.mails().size(), 1u);
    // Comes back on the same port, so the server's next retry reaches it.
    smtp.start();
    ASSERT_TRUE(sent(2));
    mails = smtp.mails();
    ASSERT_EQ(mails.size(), 2u);
    EXPECT_EQ(bodyOf(mails[1]).rfind("User Name :- Asha R.\r\n", 0), 0u);

    // At most three a day; a field that would break the body's lines is refused.
    EXPECT_EQ(p.ask("CashWithdrawal", form)["status"], true);
    // The delayed request counts like the others: this is the fourth of the day.
    EXPECT_EQ(p.askRefused("CashWithdrawal", form),
              json({{"status", false}, {"msg", "at most 3 withdrawal requests a day"}}));
    // A fresh account is needed, since Asha's would be refused for the daily limit and not for the
    // line break.
    Player q(port(), "Bina");
    json broken = form;
    broken["userid"] = q.id;
    broken["address"] = "line\nTo: someone@else";
    EXPECT_EQ(q.askRefused("CashWithdrawal", broken),
              json({{"status", false}, {"msg", "a field holds a control character"}}));
    // The third mail has to be out before the rows are read, as each of them is expected to have a
    // sent_at.
    ASSERT_TRUE(sent(3));

    // The outbox keeps every request with its account; the password is nowhere.
    inStore([&](kw::server::db::Tx& tx) {
        const auto rows =
            tx.exec("SELECT account_id, sent_at, attempts FROM mail_outbox ORDER BY seq");
        // Three rows: the request over the limit and the one with the line break were never
        // stored.
        ASSERT_EQ(rows.rows.size(), 3u);
        for (const auto& row : rows.rows) {
            EXPECT_EQ(row.text(0), p.id);
            EXPECT_FALSE(row.isNull(1));
        }
        // The second request failed at least once while the mail server was down and then
        // succeeded, so it has two attempts or more.
        EXPECT_GE(rows.rows[1].integer(2), 2);
        for (const auto& row : tx.exec("SELECT * FROM mail_outbox").rows)
            for (std::size_t i = 0; i < row.size(); ++i)
                if (!row.isNull(i)) {
                    EXPECT_EQ(row.text(i).find(kSmtpPassword), std::string::npos);
                }
    });
    EXPECT_EQ(server_->process->logText().find(kSmtpPassword), std::string::npos);
}

TEST_P(WalletStore, AWithdrawalFloodFromTwoConnectionsOfOneAccountKeepsTheDailyLimit) {
    startServer();  // no mail server: the requests wait in the outbox
    Player p(port(), "Flood");
    EioClient second(port());
    // Logs in to the account Player has just registered, by its device id, which gives one account
    // two connections.
    second.emit("reqGuestLogin", {{"userid", "device-Flood"}, {"firetoken", ""}, {"language", ""}});
    ASSERT_EQ(second.waitFor("resGuestLogin")["data"]["userid"], p.id);
    const json form = {
        {"userid", p.id}, {"name", "F"}, {"number", "1"}, {"mail", "f@x"}, {"address", "a"}};
    // Six requests on each connection make twelve against a limit of three. Both batches go out
    // before any answer is read, so the server can be working on both at once.
    std::vector<std::pair<std::string, json>> batch(6, {"reqCashWithdrawal", form});
    p.client->emitBatch(batch);
    second.emitBatch(batch);
    int accepted = 0;
    // Each connection has to get an answer to each of its six requests, whether accepted or
    // refused; which of the two wins how many is left open.
    for (EioClient* c : {p.client.get(), &second})
        for (int i = 0; i < 6; ++i) {
            // The rest are refused ("resRefused", withdrawal_limit).
            const auto [event, answer] = c->waitForAny({"resCashWithdrawal", "resRefused"});
            accepted += event == "resCashWithdrawal" && answer["status"] == true;
        }
    EXPECT_EQ(accepted, 3);
    inStore([&](kw::server::db::Tx& tx) {
        // The stored rows must agree with the answers, so that no request beyond the limit was
        // kept although it was refused.
        EXPECT_EQ(tx.exec("SELECT COUNT(*) FROM mail_outbox").rows.at(0).integer(0), 3);
    });
}

TEST(WalletMail, AMailServerWithAnUnknownCertificateGetsNothing) {
    // The stand-in's certificate is from a CA the server does not know: nothing is sent and
    // the request waits.
    TempDir mailDir;
    SmtpStandIn smtp(mailDir.path() / "smtp");
    // The same setup as in the withdrawal test except for --smtp-ca-file, which is left out.
    DevServer server({"--smtp-host", "localhost", "--smtp-port", std::to_string(smtp.port()),
                      "--smtp-user", kMailbox, "--smtp-retry-max-seconds", "1"},
                     {{"KWELMORA_SMTP_PASSWORD", kSmtpPassword}});
    Player p(server.port, "Asha");
    EXPECT_EQ(p.ask("CashWithdrawal", {{"userid", p.id},
                                       {"name", "A"},
                                       {"number", "1"},
                                       {"mail", "a@b"},
                                       {"address", "x"}})["status"],
              true);
    const auto failed = server.process->waitForLog([](const json& l) {
        return l.value("msg", "") == "withdrawal mail not sent; it waits in the outbox";
    });
    ASSERT_TRUE(failed);
    // The error has to speak of the certificate; a refused connection or login would also leave
    // the mail waiting.
    EXPECT_NE((*failed)["error"].get<std::string>().find("certificate"), std::string::npos)
        << failed->dump();
    EXPECT_TRUE(smtp.mails().empty());
}

// The parameter doubles as the suffix of the test name, so it may hold only letters, digits and
// underscores. SetUp treats every value but "postgres" as SQLite.
INSTANTIATE_TEST_SUITE_P(Backends, WalletStore, ::testing::Values("sqlite", "postgres"),
                         [](const auto& info) { return info.param; });
