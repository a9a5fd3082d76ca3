// The logo quiz over the real server on loopback, on SQLite and on PostgreSQL: the level list
// and a level's logos in the game's wire forms, and the reports of solved logos against honest
// and cheating input (a level not reached, a logo counted before or out of turn, more reports
// than logos, a claimed amount, two connections reporting one logo); the server pays its own
// amount once per logo and the ledger explains the balances.
#include "server/src/random_id.hpp"
#include "server/src/wallet.hpp"
#include "tests/server/e2e/eio_client.hpp"
#include "tests/server/e2e/store_server.hpp"

#include <gtest/gtest.h>

using namespace kwtest;
using nlohmann::json;

namespace {

constexpr std::int64_t kLogoCoins = 35;

json level(int n, const std::string& name, const std::string& nameHi,
           const std::vector<std::string>& answers) {
    json logos = json::array();
    for (std::size_t i = 0; i < answers.size(); ++i)
        logos.push_back(
            {{"que", "/pictures/logos/" + std::to_string(n) + "/0" + std::to_string(i) + ".png"},
             {"ans", answers[i]},
             {"category", name}});
    return {{"level", n},
            {"name", name},
            {"name_hi", nameHi},
            {"src", "/pictures/logos/level-" + std::to_string(n) + ".png"},
            {"logos", logos}};
}

// Two levels: three pets, then two wild animals.
void writeContent(const TempDir& dir) {
    dir.write("content/catalog/maincat.json", json{{"maincat",
                                                    {{{"_id", "mc-daily"},
                                                      {"name", "Daily Quiz"},
                                                      {"pic", "/pictures/categories/mc-daily.png"},
                                                      {"kind", "daily"}}}}}
                                                  .dump());
    dir.write("content/catalog/subcat.json", json{{"subcat", json::array()}}.dump());
    dir.write("content/catalog/logo.json",
              json{{"levels",
                    {level(0, "Pets", "पालतू", {"CAT", "DOG", "COW"}),
                     level(1, "Wild Animals", "जंगली जानवर", {"LION", "BEAR"})}}}
                  .dump());
}

// The server with the content above, on either store.
class LogoServer : public StoreServer {
  public:
    explicit LogoServer(Backend backend) : StoreServer(backend, "logo") {}
    void start(const PgCluster* cluster) {
        StoreServer::start(cluster, writeContent, {"--logo-coins", std::to_string(kLogoCoins)});
    }
};

// A logged-in player; a second Player with the same `devid` is the same account on another
// connection.
class Player {
  public:
    Player(LogoServer& server, const std::string& devid = kw::server::randomId128())
        : server_(server), client_(server.port()) {
        client_.emit("reqDevLogin", {{"devid", "logo-" + devid}});
        id = client_.waitFor("resDevLogin")["data"]["userid"].get<std::string>();
    }

    json ask(const std::string& event, json body) {
        client_.emit(event, std::move(body));
        return client_.waitFor("res" + event.substr(3));
    }
    void emit(const std::string& event, const json& body) { client_.emit(event, body); }
    json waitFor(const std::string& event) { return client_.waitFor(event); }
    std::size_t pending() const { return client_.pending(); }
    std::size_t pending(const std::string& event) const { return client_.pending(event); }

    std::int64_t coins() {
        client_.emit("reqDevWallet", {{"userid", id},
                                      {"coin", 0},
                                      {"diamond", 0},
                                      {"ctype", "probe"},
                                      {"requestid", "probe-" + kw::server::randomId128()}});
        return client_.waitFor("resDevWallet")["coinupdate"]["coin"].get<std::int64_t>();
    }

    // A request the server must refuse: its answer is "resRefused" naming it and why, nothing
    // else (the next answer is the probe's), and a "request refused" line with `reason` for
    // this account.
    void expectRefused(const std::string& event, const json& body, const std::string& reason) {
        client_.emit(event, body);
        const json refused = client_.waitFor("resRefused");
        EXPECT_EQ(refused["status"], false);
        EXPECT_EQ(refused["event"], event);
        EXPECT_EQ(refused["reason"], reason) << body.dump();
        // The rules' refusals name the request; a request outside its schema is refused
        // before its fields are read.
        if (body.contains("requestid") && reason != "invalid") {
            EXPECT_EQ(refused["requestid"], body["requestid"]);
        }
        coins();
        EXPECT_EQ(client_.pending(), 0u) << event << " " << body.dump() << " was answered";
        const int nth = ++refusals_;
        int seen = 0;
        const auto line = server_.process().waitForLog([&](const json& l) {
            return l.value("msg", "") == "request refused" && l.value("account", "") == id &&
                   ++seen == nth;
        });
        ASSERT_TRUE(line) << "no refusal logged for " << body.dump();
        EXPECT_EQ((*line)["reason"], reason) << body.dump();
    }

    json levels() { return ask("reqLevelLogo", {{"userid", id}, {"ltype", "dev"}}); }
    json logos(int level) {
        return ask("reqLogoQuestionList", {{"userid", id}, {"ltype", "dev"}, {"logolevel", level}});
    }
    // The game's report of the logo `index` of `level`, claiming `coin`.
    json report(int level, int index, std::int64_t coin = 50) const {
        return {{"userid", id},
                {"ltype", "dev"},
                {"answerlogo", 1},
                {"coin", coin},
                {"logolevel", level},
                {"logoindex", index},
                {"requestid", "logo/" + std::to_string(level) + "/" + std::to_string(index)}};
    }

    std::string id;

  private:
    LogoServer& server_;
    EioClient client_;
    int refusals_ = 0;
};

class Logo : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        if (GetParam() == Backend::postgres) {
            KW_REQUIRE_POSTGRES(cluster);
            server_.start(&cluster);
        } else {
            server_.start(nullptr);
        }
    }

    // The logos paid to the account (ledger request ids), and that its ledger is whole.
    std::vector<std::string> paidLogos(const Player& p) {
        std::vector<std::string> ids;
        server_.inStore([&](kw::server::db::Tx& tx) {
            for (const auto& row : kw::server::Wallet::ledger(tx, p.id))
                if (row.reason == "LogoQuiz") {
                    ids.push_back(row.requestId);
                    EXPECT_EQ(row.coinDelta, kLogoCoins) << row.requestId;
                }
            EXPECT_EQ(kw::server::Wallet::audit(tx, p.id), "");
        });
        return ids;
    }

    LogoServer server_{GetParam()};
};

TEST_P(Logo, LevelsAndLogosComeInTheGamesFormsAndALockedLevelIsRefused) {
    Player p(server_);
    const json levels = p.levels();
    EXPECT_EQ(levels["status"], true);
    EXPECT_EQ(levels["completeAns"], 0);
    EXPECT_EQ(levels["totalans"], 0);
    EXPECT_EQ(levels["completelevel"], 0);
    EXPECT_EQ(levels["totalLevel"], 2);
    EXPECT_EQ(levels["listLevel"],
              (json{{{"src", server_.base() + "/pictures/logos/level-0.png"}, {"name", "Pets"}},
                    {{"src", server_.base() + "/pictures/logos/level-1.png"},
                     {"name", "Wild Animals"}}}));

    const json logos = p.logos(0);
    EXPECT_EQ(logos["completeAns"], 0);
    EXPECT_EQ(logos["logolevel"], 0);
    EXPECT_EQ(logos["logocoin"], kLogoCoins);
    ASSERT_EQ(logos["logoQuestionList"].size(), 3u);
    EXPECT_EQ(logos["logoQuestionList"][1],
              (json{{"que", server_.base() + "/pictures/logos/0/01.png"},
                    {"ans", "DOG"},
                    {"category", "Pets"}}));

    p.expectRefused("reqLogoQuestionList", {{"userid", p.id}, {"ltype", "dev"}, {"logolevel", 1}},
                    "locked");
    p.expectRefused("reqLogoQuestionList", {{"userid", p.id}, {"ltype", "dev"}, {"logolevel", 2}},
                    "unknown_level");
    p.expectRefused("reqLogoQuestionList", {{"userid", p.id}, {"ltype", "dev"}, {"logolevel", -1}},
                    "invalid");

    // A Hindi player gets the Hindi names: the language the game asks in, else the account's.
    EXPECT_EQ(
        p.ask("reqLevelLogo",
              {{"userid", p.id}, {"ltype", "dev"}, {"language", "hindi"}})["listLevel"][1]["name"],
        "जंगली जानवर");
    p.ask("reqChangeLanguage", {{"userid", p.id}, {"type", "dev"}, {"language", "hindi"}});
    EXPECT_EQ(p.levels()["listLevel"][1]["name"], "जंगली जानवर");
    EXPECT_EQ(p.ask("reqLevelLogo", {{"userid", p.id},
                                     {"ltype", "dev"},
                                     {"language", "english"}})["listLevel"][1]["name"],
              "Wild Animals");
}

TEST_P(Logo, EachLogoCountsOnceInTurnAndPaysTheServersAmount) {
    Player p(server_);
    const std::int64_t start = p.coins();
    // The claim of 100000 coins pays the server's amount.
    json answer = p.ask("reqLogoUpdate", p.report(0, 0, 100000));
    EXPECT_EQ(answer["status"], true);
    EXPECT_EQ(answer["paid"], kLogoCoins);
    EXPECT_EQ(answer["coin"], start + kLogoCoins);
    EXPECT_EQ(answer["logolevel"], 0);
    EXPECT_EQ(answer["logoindex"], 0);
    EXPECT_EQ(answer["completeAns"], 1);
    EXPECT_EQ(answer["completelevel"], 0);

    // A logo counted before, a logo out of turn, a level not reached, a logo the level does
    // not have, more than one logo in a report.
    p.expectRefused("reqLogoUpdate", p.report(0, 0), "already_solved");
    p.expectRefused("reqLogoUpdate", p.report(0, 2), "not_next");
    p.expectRefused("reqLogoUpdate", p.report(1, 0), "locked");
    p.expectRefused("reqLogoUpdate", p.report(0, 7), "unknown_logo");
    json many = p.report(0, 1);
    many["answerlogo"] = 5;
    p.expectRefused("reqLogoUpdate", many, "invalid");

    // The level's last logo opens the next level; the finished level counts every logo.
    p.ask("reqLogoUpdate", p.report(0, 1));
    answer = p.ask("reqLogoUpdate", p.report(0, 2));
    EXPECT_EQ(answer["completeAns"], 3);
    EXPECT_EQ(answer["completelevel"], 1);
    EXPECT_EQ(answer["totalans"], 3);
    EXPECT_EQ(p.logos(0)["completeAns"], 3);
    const json levels = p.levels();
    EXPECT_EQ(levels["completelevel"], 1);
    EXPECT_EQ(levels["completeAns"], 0);
    EXPECT_EQ(p.logos(1)["completeAns"], 0);
    p.expectRefused("reqLogoUpdate", p.report(0, 2), "already_solved");

    // A report without its logo's name (the older form) counts for the next unsolved one.
    answer = p.ask("reqLogoUpdate",
                   {{"userid", p.id}, {"ltype", "dev"}, {"answerlogo", 1}, {"coin", 50}});
    EXPECT_EQ(answer["logolevel"], 1);
    EXPECT_EQ(answer["logoindex"], 0);
    p.ask("reqLogoUpdate", p.report(1, 1));
    // Every logo solved: more reports than logos pay nothing.
    EXPECT_EQ(p.levels()["completelevel"], 2);
    p.expectRefused("reqLogoUpdate", p.report(1, 1), "all_solved");
    p.expectRefused("reqLogoUpdate",
                    {{"userid", p.id}, {"ltype", "dev"}, {"answerlogo", 1}, {"coin", 50}},
                    "all_solved");

    EXPECT_EQ(p.coins(), start + 5 * kLogoCoins);
    EXPECT_EQ(paidLogos(p), (std::vector<std::string>{"logo/0/0", "logo/0/1", "logo/0/2",
                                                      "logo/1/0", "logo/1/1"}));
}

TEST_P(Logo, TwoConnectionsReportingOneLogoArePaidOnce) {
    const std::string devid = kw::server::randomId128();
    Player a(server_, devid), b(server_, devid);
    ASSERT_EQ(a.id, b.id);
    const std::int64_t start = a.coins();
    a.emit("reqLogoUpdate", a.report(0, 0));
    b.emit("reqLogoUpdate", b.report(0, 0));
    // Each connection answers in order: after its probe, its report's answer is in.
    a.coins();
    b.coins();
    EXPECT_EQ(a.pending("resLogoUpdate") + b.pending("resLogoUpdate"), 1u)
        << "both or neither report counted";
    // The other one is told it was refused.
    EXPECT_EQ(a.pending("resRefused") + b.pending("resRefused"), 1u);
    EXPECT_EQ(a.coins(), start + kLogoCoins);
    EXPECT_EQ(a.levels()["completeAns"], 1);
    EXPECT_EQ(paidLogos(a), (std::vector<std::string>{"logo/0/0"}));
}

INSTANTIATE_TEST_SUITE_P(Stores, Logo, ::testing::Values(Backend::sqlite, Backend::postgres),
                         BackendName);

}  // namespace
