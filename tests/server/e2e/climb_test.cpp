// The classic climb over the real server on loopback, on SQLite and on PostgreSQL: the
// catalogue answers, the question bank with its entry fee, unlocking, and every reason code of
// "reqCoinUpdate" against honest and cheating claims; afterwards the ledger must explain the
// balances.
#include "server/src/random_id.hpp"
#include "server/src/wallet.hpp"
#include "tests/server/e2e/store_player.hpp"
#include "tests/server/e2e/store_server.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <set>

using namespace kwtest;
using nlohmann::json;

namespace {

// Each bank holds 5 x 8 = 40 questions. A climb draws 15 of them, three from each tier, so the
// loops below build exactly the tiers that the difficulty checks count on.
constexpr int kTiers = 5;
// Two climbs in a row with no shared question need 2 x 3 = 6 questions in a tier. With fewer than
// 6, ConsecutiveClimbsRiseInDifficultyAndRepeatNothing could not hold.
constexpr int kPerTier = 8;

// Builds the 14 values of a per-step list, value i being first + stepBy * i. ladder(100, 100)
// gives 100, 200, ... 1400, and ladder(10, 0) gives ten at each of the 14 steps.
json ladder(std::int64_t first, std::int64_t stepBy) {
    json out = json::array();
    for (int i = 0; i < 14; ++i) out.push_back(first + stepBy * i);
    return out;
}

// Builds one entry of subcat.json. The totals have to agree with the lists: coinswin 1400 is the
// last value of coinlist, and diamondswin 3 is the sum of diamondlist. The payout tests have these
// numbers written into their claims, so a change here has to be carried over there.
json stage(const std::string& id, const std::string& main, std::int64_t fee, std::int64_t unlock,
           const std::string& qtype) {
    json diamonds = json::array();
    // One diamond each at steps 4, 9 and 13, counted from 0. A claim at step 8 can therefore hold
    // one diamond, at step 12 two, and at the top three.
    for (int i = 0; i < 14; ++i) diamonds.push_back(i == 4 || i == 9 || i == 13 ? 1 : 0);
    // nlohmann::json turns a braced list into an object when each element is a pair that starts
    // with a string, so this return value is an object and not an array of arrays.
    return {{"name", "Stage " + id},
            {"name_hi", "चरण " + id},
            {"pic", "/pictures/stages/" + id + ".png"},
            {"coinswin", 1400},
            {"diamondswin", 3},
            {"entryfees", fee},
            {"unlockprice", unlock},
            {"maincatid", main},
            {"coinlist", ladder(100, 100)},
            {"diamondlist", diamonds},
            {"explist", ladder(10, 0)},
            {"subcatid", id},
            {"qtype", qtype},
            {"bank", "questionbank/{language}/" + id + ".json"}};
}

// Builds a question bank for one stage and language. The id of a question carries its stage, tier
// and number, as in "sc-a-1-3-0", which keeps ids unique within a bank and makes a failed check
// easy to trace. The right answer stands in options1 in this source data.
json bank(const std::string& id, const std::string& language, bool pictures) {
    json questions = json::array();
    for (int tier = 1; tier <= kTiers; ++tier)
        for (int n = 0; n < kPerTier; ++n) {
            const std::string qid = id + "-" + std::to_string(tier) + "-" + std::to_string(n);
            const std::string text = (language == "hindi" ? "प्रश्न " : "Question ") + qid;
            json q = {{"id", qid},
                      {"difficulty", tier},
                      {"type", pictures ? "picture" : "text"},
                      {"que", pictures ? "/pictures/q/" + qid + ".png" : text},
                      {"options1", "right " + qid},
                      {"options2", "b"},
                      {"options3", "c"},
                      {"options4", "d"},
                      {"ans", "right " + qid}};
            // For a picture question "que" holds the path of the picture, so the wording moves to
            // "prompt".
            if (pictures) q["prompt"] = text;
            questions.push_back(q);
        }
    return {{"subcatid", id}, {"language", language}, {"tiers", kTiers}, {"questions", questions}};
}

// Two categories of stages beside the daily entry: sc-a-1 (English and Hindi), sc-a-2 locked
// for 1500, sc-a-3 priced 0; sc-b-1 is a category's first stage with a price, of pictures.
void writeContent(const TempDir& dir) {
    // Only mc-a has a Hindi name. The others leave it out on purpose for the tests: in Hindi, mc-b
    // has to be listed under its plain name, "Beta". The order of the array matters too, because
    // the category test reads the answer by index.
    dir.write("content/catalog/maincat.json", json{{"maincat",
                                                    {{{"_id", "mc-daily"},
                                                      {"name", "Daily Quiz"},
                                                      {"pic", "/pictures/categories/mc-daily.png"},
                                                      {"kind", "daily"}},
                                                     {{"_id", "mc-a"},
                                                      {"name", "Alpha"},
                                                      {"name_hi", "अल्फ़ा"},
                                                      {"pic", "/pictures/categories/mc-a.png"},
                                                      {"kind", "stages"}},
                                                     {{"_id", "mc-b"},
                                                      {"name", "Beta"},
                                                      {"pic", "/pictures/categories/mc-b.png"},
                                                      {"kind", "stages"}}}}}
                                                  .dump());
    // Order matters within a category, because its first stage is open from the start. sc-a-2 has
    // to stay behind sc-a-1, or it would be open without paying its 1500, and sc-b-1 has to stay
    // first in mc-b to show that its price of 700 is not asked.
    dir.write("content/catalog/subcat.json", json{{"subcat",
                                                   {stage("sc-a-1", "mc-a", 100, 0, "text"),
                                                    stage("sc-a-2", "mc-a", 250, 1500, "text"),
                                                    stage("sc-a-3", "mc-a", 300, 0, "text"),
                                                    stage("sc-b-1", "mc-b", 50, 700, "picture")}}}
                                                 .dump());
    // The paths written here follow the "bank" pattern in stage(), with {language} filled in. Only
    // sc-a-1 gets a Hindi file; the language test needs sc-a-3 without one to see the fall back to
    // English.
    for (const auto& [id, language, pictures] :
         std::vector<std::tuple<std::string, std::string, bool>>{{"sc-a-1", "english", false},
                                                                 {"sc-a-1", "hindi", false},
                                                                 {"sc-a-2", "english", false},
                                                                 {"sc-a-3", "english", false},
                                                                 {"sc-b-1", "english", true}})
        dir.write("content/catalog/questionbank/" + language + "/" + id + ".json",
                  bank(id, language, pictures).dump());
}

// The server with the content above, on either store.
class ClimbServer : public StoreServer {
  public:
    explicit ClimbServer(Backend backend) : StoreServer(backend, "climb") {}
    // Starts the server, on `cluster` when one is given, with `extra` settings.
    void start(const PgCluster* cluster, const std::vector<std::string>& extra = {}) {
        StoreServer::start(cluster, writeContent, extra);
    }
};

// A logged-in player with the climb's requests.
class Player : public StorePlayer {
  public:
    using StorePlayer::StorePlayer;

    // Opens a climb: the answer carries the questions, and the fee leaves the balance. The fee
    // must equal the stage's own. "qtype" is sent as "text" for the picture stage sc-b-1 as well,
    // and the picture test still expects picture questions back.
    json questionBank(const std::string& subcat, std::int64_t fee,
                      const std::string& language = "english") {
        return ask("reqQuesionBank", {{"userid", id},
                                      {"subcat", subcat},
                                      {"qtype", "text"},
                                      {"entryfee", fee},
                                      {"ltype", "dev"},
                                      {"language", language}});
    }

    // Only builds the request body and sends nothing, so a test can pass it to ask or to
    // expectRefused, or spoil a field first.
    json unlock(const std::string& subcat, std::int64_t coin) const {
        return {{"userid", id},
                {"subcat", subcat},
                {"coin", coin},
                {"ctype", "UnlockCat"},
                {"ltype", "dev"}};
    }
};

// Fixture of the suite, run once per store. Each test gets its own server, and the helpers read
// the ledger straight from the store instead of through the server's answers.
class Climb : public ::testing::TestWithParam<Backend> {
  protected:
    // Starts the server before the test body runs, because the players are created against a
    // running server. A null cluster selects SQLite.
    void SetUp() override {
        if (GetParam() == Backend::postgres) {
            KW_REQUIRE_POSTGRES(cluster);
            // Kept for ClimbsPerHourAreCapped, which starts a second server on the same cluster.
            // Under SQLite the optional stays without a value.
            cluster_ = cluster;
            server_.start(&cluster);
        } else {
            server_.start(nullptr);
        }
    }

    // The ledger chain of the account is whole and ends at its balances.
    void expectLedgerWhole(const Player& p) {
        // Wallet::audit needs a transaction, hence the detour through inStore. When the check
        // fails, the message shows what the audit returned for the account.
        server_.inStore(
            [&](kw::server::db::Tx& tx) { EXPECT_EQ(kw::server::Wallet::audit(tx, p.id), ""); });
    }

    // Gives the reason of each ledger row, in the order Wallet::ledger returns them. Tests compare
    // the whole list, so a charge made twice shows up as an extra entry even where the final
    // balance might hide it.
    std::vector<std::string> ledgerReasons(const Player& p) {
        std::vector<std::string> reasons;
        server_.inStore([&](kw::server::db::Tx& tx) {
            for (const auto& row : kw::server::Wallet::ledger(tx, p.id))
                reasons.push_back(row.reason);
        });
        return reasons;
    }

    // GetParam() may already be used here, since GoogleTest sets the parameter before it
    // constructs the fixture.
    ClimbServer server_{GetParam()};
    std::optional<PgCluster> cluster_;
};

// Long enough for a climb to reach any step, its top prize included.
constexpr std::int64_t kWholeClimbMs = 60'000;

// Takes the body by value, so the request passed in stays as it was. The patch replaces fields of
// the same name, which lets a test put a text such as "900" where a number belongs.
json with(json body, const json& patch) {
    body.update(patch);
    return body;
}

// Collects the question ids of a reqQuesionBank answer. A set drops duplicates, so a size below 15
// means that one climb held the same question twice.
std::set<std::string> idsOf(const json& bank) {
    std::set<std::string> ids;
    for (const auto& q : bank["questionbank"]) ids.insert(q["id"].get<std::string>());
    return ids;
}

TEST_P(Climb, CategoriesAndStagesCarryTheGamesFieldsWithAbsolutePictures) {
    Player p(server_, 0);
    const json main = p.ask("reqMainCategoryList", json::object());
    ASSERT_EQ(main["maincat"].size(), 3u);
    EXPECT_EQ(main["maincat"][0]["_id"], "mc-daily");
    // Compares the whole object, so an extra field fails the test as well: "kind" and "name_hi"
    // from the content file must not reach the client.
    EXPECT_EQ(main["maincat"][1],
              (json{{"_id", "mc-a"},
                    {"name", "Alpha"},
                    {"pic", server_.base() + "/pictures/categories/mc-a.png"}}));

    const json sub = p.ask("reqSubCategoryList", {{"mid", "mc-a"}, {"userid", p.id}});
    // Three of the four stages: sc-b-1 belongs to mc-b and has to be left out.
    ASSERT_EQ(sub["subcat"].size(), 3u);
    const json& first = sub["subcat"][0];
    EXPECT_EQ(first["subcatid"], "sc-a-1");
    EXPECT_EQ(first["pic"], server_.base() + "/pictures/stages/sc-a-1.png");
    // The type is checked apart from the value because nlohmann::json treats 100 and 100.0 as
    // equal; a comparison alone would let a floating-point number through.
    for (const char* key : {"coinswin", "diamondswin", "entryfees", "unlockprice"})
        EXPECT_TRUE(first[key].is_number_integer()) << key;
    for (const char* key : {"coinlist", "diamondlist", "explist"}) {
        ASSERT_EQ(first[key].size(), 14u) << key;
        EXPECT_TRUE(first[key][0].is_number_integer()) << key;
    }
    for (const char* key : {"name", "maincatid", "qtype"})
        EXPECT_TRUE(first[key].is_string()) << key;
    // The bank's file pattern and the second name are for the server's use, so neither may appear
    // in the answer.
    EXPECT_FALSE(first.contains("bank"));
    EXPECT_FALSE(first.contains("name_hi"));

    // The daily category exists but has no stages. It is answered with an empty array, not with a
    // refusal or a missing field.
    EXPECT_EQ(p.ask("reqSubCategoryList", {{"mid", "mc-daily"}, {"userid", p.id}})["subcat"],
              json::array());

    // An account playing in Hindi gets the Hindi names where the content has them.
    server_.inStore([&](kw::server::db::Tx& tx) {
        // Changes the account directly in the store while the player stays connected, so the next
        // list request has to pick up the new language without a new login.
        tx.exec("UPDATE accounts SET language = 'hindi' WHERE id = $1", {p.id});
    });
    const json hindi = p.ask("reqMainCategoryList", json::object());
    EXPECT_EQ(hindi["maincat"][1]["name"], "अल्फ़ा");
    EXPECT_EQ(hindi["maincat"][2]["name"], "Beta");
    EXPECT_EQ(p.ask("reqSubCategoryList", {{"mid", "mc-a"}, {"userid", p.id}})["subcat"][0]["name"],
              "चरण sc-a-1");
}

TEST_P(Climb, TwoConnectionsClaimingOnePayoutAtOnceArePaidOnce) {
    const std::string devid = kw::server::randomId128();
    // The same device id logs both connections into one account. The second is created with 0
    // coins, so the account keeps the 1000 of the first, and the ledger below shows a single
    // "seed".
    Player a(server_, 1000, devid), b(server_, 0, devid);
    ASSERT_EQ(a.id, b.id);
    // Only one connection opens the climb. It belongs to the account, so either connection may
    // claim its prize.
    a.questionBank("sc-a-1", 100);
    a.advance(kWholeClimbMs);
    // The order is fixed: "2x" doubles a payout, so "QuizWin" has to come first. 900 coins is step
    // 8, whose nine steps (0 to 8) give 9 x 10 = 90 experience; the doubling claims none.
    for (const std::string ctype : {"QuizWin", "2x"}) {
        SCOPED_TRACE(ctype);
        const std::int64_t exp = ctype == "QuizWin" ? 90 : 0;
        // Both claims go out with emit before any answer is awaited. Using ask here would wait for
        // the first answer and so put the claims one after the other.
        a.emit("reqCoinUpdate", a.coinUpdate(900, 1, exp, ctype));
        b.emit("reqCoinUpdate", b.coinUpdate(900, 1, exp, ctype));
        // Each connection answers in order: after its probe, its claim's answer is in.
        a.balance();
        b.balance();
        // The sum is checked, not who won, because either claim may reach the store first.
        EXPECT_EQ(a.pending("resCoinUpdate") + b.pending("resCoinUpdate"), 1u)
            << "both or neither claim was paid";
        // The other one is told it was refused.
        EXPECT_EQ(a.pending("resRefused") + b.pending("resRefused"), 1u);
        // Clears the answers of this round from both players; otherwise the counts of the "2x"
        // round would include those of "QuizWin".
        for (Player* p : {&a, &b}) {
            p->take("resCoinUpdate");
            p->take("resRefused");
        }
    }
    // 1000 - 100 + 900 + 900 = 2700 coins, with one diamond from the payout and one from the
    // doubling.
    EXPECT_EQ(a.balance(), (Balance{1000 - 100 + 900 + 900, 2}));
    EXPECT_EQ(ledgerReasons(a), (std::vector<std::string>{"seed", "EntryFee", "QuizWin", "2x"}));
    expectLedgerWhole(a);
}

// The game sends a wallet request again, with its "requestid", when the answer was lost: the
// repeat changes nothing and is answered as the first one was (the balances as they are now).
TEST_P(Climb, AWalletRequestSentAgainWithItsIdIsAppliedOnceAndAnsweredEachTime) {
    Player p(server_, 1000);
    // Works on a copy of the body, so the same claim can be built again under another id.
    const auto withId = [](json body, const std::string& id) {
        body["requestid"] = id;
        return body;
    };
    const json entry = withId({{"userid", p.id},
                               {"subcat", "sc-a-1"},
                               {"qtype", "text"},
                               {"entryfee", 100},
                               {"ltype", "dev"},
                               {"language", "english"}},
                              "inst-1");
    const json first = p.ask("reqQuesionBank", entry);
    // Sends the very same body again. No second climb may open and no second fee may be taken,
    // which the single "EntryFee" in the ledger confirms below.
    const json again = p.ask("reqQuesionBank", entry);
    EXPECT_EQ(first["requestid"], "inst-1");
    EXPECT_EQ(again["climbid"], first["climbid"]) << "the same climb";
    EXPECT_EQ(idsOf(again), idsOf(first));
    p.advance(kWholeClimbMs);
    // Expected balances after each change: 850, 800, then 1100. inst-2 and inst-3 differ only in
    // their id and are both charged, so it is the id, not the content, that marks a repeat.
    const struct {
        json body;
        std::int64_t coinAfter;
    } changes[] = {
        {withId(p.coinUpdate(50, 0, 0, "User Life line"), "inst-2"), 1000 - 100 - 50},
        {withId(p.coinUpdate(50, 0, 0, "User Life line"), "inst-3"), 1000 - 100 - 100},
        {withId(p.coinUpdate(300, 0, 30, "QuizWin"), "inst-4"), 1000 - 100 - 100 + 300},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.body.dump());
        // The first pass applies the change and the second repeats it; both have to report the
        // same balance.
        for (int n = 0; n < 2; ++n) {
            const json answer = p.ask("reqCoinUpdate", c.body);
            EXPECT_EQ(answer["requestid"], c.body["requestid"]);
            EXPECT_EQ(answer["coinupdate"]["coin"], c.coinAfter);
        }
    }
    // The first lifeline sent again after the payout is answered with the balance now.
    EXPECT_EQ(p.ask("reqCoinUpdate", changes[0].body)["coinupdate"]["coin"], 1100);
    EXPECT_EQ(p.balance(), (Balance{1100, 0}));
    EXPECT_EQ(ledgerReasons(p), (std::vector<std::string>{"seed", "EntryFee", "User Life line",
                                                          "User Life line", "QuizWin"}));
    expectLedgerWhole(p);
    // A new id is a new request: the climb pays once.
    p.expectRefused("reqCoinUpdate", withId(p.coinUpdate(300, 0, 30, "QuizWin"), "inst-5"),
                    "already_paid");
    // An id must be a short printable text.
    for (const json& bad : {json(7), json(""), json(std::string(65, 'x')), json("a b")}) {
        // Apart from its id, this claim would be refused as "already_paid". Getting "invalid"
        // shows that the id is checked before the state of the climb. The text of 65 characters
        // stands for one that is too long.
        json body = p.coinUpdate(300, 0, 30, "QuizWin");
        body["requestid"] = bad;
        p.expectRefused("reqCoinUpdate", body, "invalid");
    }
}

TEST_P(Climb, ConsecutiveClimbsRiseInDifficultyAndRepeatNothing) {
    Player p(server_, 10'000);
    std::set<std::string> previous;
    // Each pass opens a new climb while the one before is still unpaid, which is allowed and costs
    // a new fee.
    for (int climb = 0; climb < 4; ++climb) {
        const json bank = p.questionBank("sc-a-1", 100);
        const json& questions = bank["questionbank"];
        ASSERT_EQ(questions.size(), 15u);
        int last = 0;
        for (std::size_t i = 0; i < questions.size(); ++i) {
            const int difficulty = questions[i]["difficulty"].get<int>();
            EXPECT_GE(difficulty, last) << "climb " << climb << " question " << i;
            // Integer division maps questions 0 to 2 to tier 1, 3 to 5 to tier 2, and so on up to
            // 12 to 14 in tier 5.
            EXPECT_EQ(difficulty, static_cast<int>(i / 3) + 1) << "three of each tier";
            last = difficulty;
            for (const char* key :
                 {"type", "que", "options1", "options2", "options3", "options4", "ans"})
                EXPECT_TRUE(questions[i][key].is_string()) << key;
        }
        const auto ids = idsOf(bank);
        EXPECT_EQ(ids.size(), 15u) << "a question twice in one climb";
        for (const auto& id : ids) EXPECT_FALSE(previous.count(id)) << id << " repeated";
        // Only the climb just before is remembered. Four climbs need 4 x 3 = 12 questions of a
        // tier and the bank holds 8, so repeats over a longer stretch cannot be avoided.
        previous = ids;
    }
    EXPECT_EQ(p.balance(), (Balance{10'000 - 4 * 100, 0}));
    EXPECT_EQ(ledgerReasons(p),
              (std::vector<std::string>{"seed", "EntryFee", "EntryFee", "EntryFee", "EntryFee"}));
    expectLedgerWhole(p);
}

TEST_P(Climb, QuestionsComeInTheRequestedLanguageAndPicturesAsAddresses) {
    Player p(server_, 1000);
    const json hindi = p.questionBank("sc-a-1", 100, "hindi");
    // rfind with position 0 can match only at the start of the text, so a result of 0 means
    // "begins with".
    EXPECT_EQ(hindi["questionbank"][0]["que"].get<std::string>().rfind("प्रश्न ", 0), 0u);

    // sc-a-3 has no Hindi bank: English instead.
    const json fallback = p.questionBank("sc-a-3", 300, "hindi");
    EXPECT_EQ(fallback["questionbank"][0]["que"].get<std::string>().rfind("Question ", 0), 0u);

    // Also shows that sc-b-1 opens without an unlock despite its price of 700, being the first
    // stage of its category.
    const json pictures = p.questionBank("sc-b-1", 50);
    ASSERT_EQ(pictures["questionbank"].size(), 15u);
    for (const auto& q : pictures["questionbank"])
        EXPECT_EQ(q["que"].get<std::string>().rfind(server_.base() + "/pictures/q/", 0), 0u)
            << q["que"];
    EXPECT_EQ(p.balance().coin, 1000 - 100 - 300 - 50);
}

TEST_P(Climb, QuestionBankRequestsThatDoNotPayTheirWayAreRefused) {
    // 120 coins cover the fee of 100 but not that of 300, which the "insufficient_coins" case
    // needs.
    Player p(server_, 120);
    Player other(server_, 0);
    const json good = {{"userid", p.id},  {"subcat", "sc-a-1"}, {"qtype", "text"},
                       {"entryfee", 100}, {"ltype", "dev"},     {"language", "english"}};
    struct Case {
        std::string name;
        json patch;
        std::string reason;
    };
    // Each patch spoils one thing in a request that would otherwise succeed. The locked stage is
    // asked for with its right fee of 250, so that the lock and not the fee is the reason. That
    // fee is also above the balance, so the lock has to be reported ahead of the missing coins.
    const std::vector<Case> cases = {
        {"a smaller fee than the stage's", {{"entryfee", 1}}, "fee_mismatch"},
        {"a larger fee than the stage's", {{"entryfee", 250}}, "fee_mismatch"},
        {"a stage that does not exist", {{"subcat", "sc-none"}}, "unknown_stage"},
        {"a locked stage", {{"subcat", "sc-a-2"}, {"entryfee", 250}}, "locked"},
        {"a fee the balance does not cover",
         {{"subcat", "sc-a-3"}, {"entryfee", 300}},
         "insufficient_coins"},
        {"another account's userid", {{"userid", other.id}}, "other_account"},
        {"the fee as a text", {{"entryfee", "100"}}, "invalid"},
        {"a negative fee", {{"entryfee", -100}}, "invalid"},
        {"the stage as a number", {{"subcat", 7}}, "invalid"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        json body = good;
        body.update(c.patch);
        p.expectRefused("reqQuesionBank", body, c.reason);
    }
    EXPECT_EQ(p.balance(), (Balance{120, 0}));
    EXPECT_EQ(other.balance(), (Balance{0, 0}));
    // The unpatched request succeeds at the end, which shows that the refusals came from the
    // patches and left the account able to play.
    EXPECT_EQ(p.questionBank("sc-a-1", 100)["questionbank"].size(), 15u);
    EXPECT_EQ(p.balance(), (Balance{20, 0}));
    expectLedgerWhole(p);
}

TEST_P(Climb, UnlockingChargesThePriceOnceAndListsEveryOpenStage) {
    Player p(server_, 2000);
    p.expectRefused("reqUnlockCat", p.unlock("sc-a-2", 1), "price_mismatch");
    p.expectRefused("reqUnlockCat", p.unlock("sc-none", 1500), "unknown_stage");
    json wrongType = p.unlock("sc-a-2", 1500);
    // Set by hand because unlock() takes its price as an integer.
    wrongType["coin"] = "1500";
    p.expectRefused("reqUnlockCat", wrongType, "invalid");

    const json first = p.ask("reqUnlockCat", p.unlock("sc-a-2", 1500));
    ASSERT_TRUE(first["data"]["coin"].is_number_integer());
    EXPECT_EQ(first["data"]["coin"], 500);
    std::set<std::string> open;
    for (const auto& u : first["data"]["unlock"]) {
        EXPECT_EQ(u["flag"], true);
        EXPECT_TRUE(u["coin"].is_number_integer());
        open.insert(u["catid"].get<std::string>());
    }
    // All four are open, for different reasons: sc-a-1 and sc-b-1 are first in their categories,
    // sc-a-2 has just been bought, and sc-a-3 costs 0.
    EXPECT_EQ(open, (std::set<std::string>{"sc-a-1", "sc-a-2", "sc-a-3", "sc-b-1"}));

    // Unlocking again charges nothing and answers the same.
    const json again = p.ask("reqUnlockCat", p.unlock("sc-a-2", 1500));
    EXPECT_EQ(again["data"], first["data"]);
    // The first stage of a category is open from the start, whatever its price.
    EXPECT_EQ(p.ask("reqUnlockCat", p.unlock("sc-b-1", 700))["data"]["coin"], 500);
    // Still 500 after three answered unlocks. Only the first one charged; the 700 of sc-b-1 would
    // not even have been covered.
    EXPECT_EQ(p.balance(), (Balance{500, 0}));
    EXPECT_EQ(p.questionBank("sc-a-2", 250)["questionbank"].size(), 15u);

    Player poor(server_, 1000);
    // A failed purchase must not open the stage, which the refused climb right after it confirms.
    poor.expectRefused("reqUnlockCat", poor.unlock("sc-a-2", 1500), "insufficient_coins");
    poor.expectRefused("reqQuesionBank",
                       {{"userid", poor.id},
                        {"subcat", "sc-a-2"},
                        {"qtype", "text"},
                        {"entryfee", 250},
                        {"ltype", "dev"},
                        {"language", "english"}},
                       "locked");
    EXPECT_EQ(poor.balance(), (Balance{1000, 0}));
    EXPECT_EQ(ledgerReasons(p), (std::vector<std::string>{"seed", "UnlockCat", "EntryFee"}));
    expectLedgerWhole(p);
    expectLedgerWhole(poor);
}

TEST_P(Climb, ThePayoutIsCheckedAgainstTheLadderOfTheOpenClimb) {
    Player p(server_, 1000);
    Player other(server_, 0);
    // Nothing to pay before a climb is open.
    p.expectRefused("reqCoinUpdate", p.coinUpdate(100, 0, 10, "QuizWin"), "no_climb");
    // Doubling without a climb gives "no_climb"; with a climb that is open but unpaid it gives
    // "not_won", as in the cases below.
    p.expectRefused("reqCoinUpdate", p.coinUpdate(100, 0, 0, "2x"), "no_climb");
    p.questionBank("sc-a-1", 100);
    p.advance(kWholeClimbMs);

    struct Case {
        std::string name;
        json body;
        std::string reason;
    };
    // The time has already been moved on far enough, so none of these claims can fail for coming
    // too soon. 1401 lies above the ladder, 450 falls between two of its steps, and 500 is step 4,
    // where only one diamond can be held.
    const std::vector<Case> cheats = {
        {"coins above the top prize", p.coinUpdate(1401, 0, 0, "QuizWin"), "over_ladder"},
        {"coins between two prizes", p.coinUpdate(450, 0, 0, "QuizWin"), "not_a_prize"},
        {"more diamonds than the steps hold", p.coinUpdate(500, 2, 50, "QuizWin"), "over_ladder"},
        {"four diamonds at the top", p.coinUpdate(1400, 4, 140, "QuizWin"), "over_ladder"},
        {"doubling before the payout", p.coinUpdate(900, 1, 0, "2x"), "not_won"},
        {"another account's userid", other.coinUpdate(900, 1, 90, "QuizWin"), "other_account"},
        {"a reason code the server does not offer", p.coinUpdate(500, 0, 0, "Jackpot"),
         "unknown_reason"},
        {"coins as a text", with(p.coinUpdate(900, 1, 90, "QuizWin"), {{"coin", "900"}}),
         "invalid"},
        {"negative coins", with(p.coinUpdate(0, 0, 0, "QuizWin"), {{"coin", -5}}), "invalid"},
        {"no reason code", with(p.coinUpdate(900, 1, 90, "QuizWin"), {{"ctype", ""}}), "invalid"},
    };
    for (const auto& c : cheats) {
        SCOPED_TRACE(c.name);
        p.expectRefused("reqCoinUpdate", c.body, c.reason);
    }
    // 1000 less the fee of 100: the refused claims changed nothing. The climb also stays open
    // after them, as the payout below needs.
    EXPECT_EQ(p.balance(), (Balance{900, 0}));

    // Step 8: 900 coins, the diamond of step 4, and at most the experience of steps 0 to 8
    // (a claim of more, left from a lost climb, is capped).
    const json won = p.ask("reqCoinUpdate", p.coinUpdate(900, 1, 500, "QuizWin"));
    // 900 + 900 = 1800 coins. The claim of 500 experience is cut to 9 steps x 10 = 90 and paid,
    // not refused, unlike coins or diamonds that go too high.
    EXPECT_EQ(won["coinupdate"], (json{{"coin", 1800}, {"diamond", 1}, {"exp", 90}, {"level", 1}}));
    p.expectRefused("reqCoinUpdate", p.coinUpdate(900, 1, 90, "QuizWin"), "already_paid");
    // A doubling is measured against what this climb paid, 900 coins and 1 diamond; one more of
    // either is refused, and the right claim still works afterwards.
    p.expectRefused("reqCoinUpdate", p.coinUpdate(901, 1, 0, "2x"), "over_winnings");
    p.expectRefused("reqCoinUpdate", p.coinUpdate(900, 2, 0, "2x"), "over_winnings");
    const json doubled = p.ask("reqCoinUpdate", p.coinUpdate(900, 1, 0, "2x"));
    EXPECT_EQ(doubled["coinupdate"],
              (json{{"coin", 2700}, {"diamond", 2}, {"exp", 90}, {"level", 1}}));
    p.expectRefused("reqCoinUpdate", p.coinUpdate(900, 1, 0, "2x"), "already_doubled");

    // The next climb pays its own top prize; 230 experience reach level 2.
    p.questionBank("sc-a-1", 100);
    p.advance(kWholeClimbMs);
    // Coins 2700 - 100 + 1400 = 4000, diamonds 2 + 3 = 5, experience 90 + 140 = 230.
    const json top = p.ask("reqCoinUpdate", p.coinUpdate(1400, 3, 140, "QuizWin"));
    EXPECT_EQ(top["coinupdate"],
              (json{{"coin", 4000}, {"diamond", 5}, {"exp", 230}, {"level", 2}}));
    for (const auto& field : {"coin", "diamond", "exp", "level"})
        EXPECT_TRUE(top["coinupdate"][field].is_number_integer()) << field;

    EXPECT_EQ(ledgerReasons(p), (std::vector<std::string>{"seed", "EntryFee", "QuizWin", "2x",
                                                          "EntryFee", "QuizWin"}));
    EXPECT_EQ(other.balance(), (Balance{0, 0}));
    expectLedgerWhole(p);
    expectLedgerWhole(other);
}

TEST_P(Climb, LifelinesCostTheConfiguredPriceFourTimesAClimb) {
    // 300 coins are exactly the fee of 100 and four lifelines of 50, so the balance ends at 0.
    Player p(server_, 300);
    p.expectRefused("reqCoinUpdate", p.coinUpdate(50, 0, 0, "User Life line"), "no_climb");
    p.questionBank("sc-a-1", 100);  // 200 left
    // The keyword list ships "Lifeline_Coin" at 50: that is charged whatever the claim says.
    EXPECT_EQ(p.ask("reqCoinUpdate", p.coinUpdate(1, 0, 0, "User Life line"))["coinupdate"]["coin"],
              150);
    for (std::int64_t left : {100, 50, 0})
        EXPECT_EQ(
            p.ask("reqCoinUpdate", p.coinUpdate(50, 0, 0, "User Life line"))["coinupdate"]["coin"],
            left);
    // The balance is 0 here too, yet the reason is the used-up count, so the count has to be
    // checked before the coins.
    p.expectRefused("reqCoinUpdate", p.coinUpdate(50, 0, 0, "User Life line"), "lifelines_used");

    Player q(server_, 120);
    q.questionBank("sc-a-1", 100);  // 20 left: less than one lifeline
    q.expectRefused("reqCoinUpdate", q.coinUpdate(50, 0, 0, "User Life line"),
                    "insufficient_coins");
    q.advance(kWholeClimbMs);
    q.ask("reqCoinUpdate", q.coinUpdate(100, 0, 10, "QuizWin"));
    // The payout has brought the balance back to 20 + 100 = 120, enough for a lifeline, so only
    // the finished climb can be the cause of the refusal.
    q.expectRefused("reqCoinUpdate", q.coinUpdate(50, 0, 0, "User Life line"), "climb_over");
    EXPECT_EQ(q.balance(), (Balance{120, 0}));
    expectLedgerWhole(p);
    expectLedgerWhole(q);
}

// A client that lies about its climb: the prize it claims must be one the climb could have
// reached in the time since its question bank was drawn. Each step takes at least 3.5 s of the
// game's own waits (the answer check, the right mark, the advance), the top prize its 13
// steps and the last answer's check (47.5 s); the clock here moves only when moved.
TEST_P(Climb, APrizeComesNoSoonerThanTheClimbsQuestionsAllow) {
    Player p(server_, 100'000);
    // Moves the clock by nothing before the first climb. Limits as close as 3499 and 3500 ms hold
    // only if no real time adds to them between the question bank and the claim.
    p.advance(0);
    // One climb with the time that passes before its claim. The limits come in pairs one
    // millisecond apart: step 12 needs 13 x 3500 = 45'500 ms, and the top prize 2000 ms more,
    // 47'500.
    struct Case {
        std::string name;
        std::int64_t afterMs;
        json claim;
        std::string reason;  // empty: paid
    };
    // Ladder 100, 200, ... 1400; diamonds at steps 4, 9 and 13; 10 experience a step.
    const std::vector<Case> cases = {
        {"the top prize right after the fee", 0, p.coinUpdate(1400, 3, 140, "QuizWin"), "too_soon"},
        {"step 0 before one question could be passed", 3499, p.coinUpdate(100, 0, 10, "QuizWin"),
         "too_soon"},
        {"step 0 after one question", 3500, p.coinUpdate(100, 0, 10, "QuizWin"), ""},
        {"step 12 a moment early", 45'499, p.coinUpdate(1300, 2, 130, "QuizWin"), "too_soon"},
        {"step 12 after 13 questions", 45'500, p.coinUpdate(1300, 2, 130, "QuizWin"), ""},
        {"the top prize before its last check", 47'499, p.coinUpdate(1400, 3, 140, "QuizWin"),
         "too_soon"},
        {"the top prize in the least time", 47'500, p.coinUpdate(1400, 3, 140, "QuizWin"), ""},
        {"a lost climb's nothing, with the experience of its passed steps", 7000,
         p.coinUpdate(0, 0, 500, "QuizWin"), ""},
        {"diamonds with a lost climb's nothing", kWholeClimbMs, p.coinUpdate(0, 1, 0, "QuizWin"),
         "over_ladder"},
    };
    // Totals carried through all the cases, because they share one account. A refused climb still
    // costs its fee and adds nothing else.
    std::int64_t coin = 100'000, exp = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new climb for each case also starts its time afresh, so the wait of an earlier case
        // does not count towards the next one.
        p.questionBank("sc-a-1", 100);
        coin -= 100;
        p.advance(c.afterMs);
        if (!c.reason.empty()) {
            // The doubling tried next must fail even where an earlier case was paid: the payout of
            // a former climb does not count for the open one.
            p.expectRefused("reqCoinUpdate", c.claim, c.reason);
            // Doubling is no way around it: there is no payout to double.
            p.expectRefused("reqCoinUpdate", p.coinUpdate(100, 0, 0, "2x"), "not_won");
            continue;
        }
        const json paid = p.ask("reqCoinUpdate", c.claim);
        // The fixed 20 used below for a claim of 0 coins belongs to the lost climb of 7000 ms:
        // 7000 / 3500 = 2 steps of 10 experience, whatever the claimed 500 says. Another paid case
        // with 0 coins and a different time would need its own figure. The diamond case also
        // claims 0 coins but is refused before this point.
        coin += c.claim["coin"].get<std::int64_t>();
        // Experience is paid up to the steps the claim (or, for nothing, the time) allows.
        exp += c.claim["coin"] == 0 ? 20 : c.claim["exp"].get<std::int64_t>();
        EXPECT_EQ(paid["coinupdate"]["coin"], coin);
        EXPECT_EQ(paid["coinupdate"]["exp"], exp);
    }
    expectLedgerWhole(p);
}

// An account opens at most the configured number of climbs an hour.
TEST_P(Climb, ClimbsPerHourAreCapped) {
    // A server of its own with a limit of 3, beside the fixture's, so that the other tests are not
    // held to so low a cap.
    ClimbServer capped(GetParam());
    capped.start(cluster_ ? &*cluster_ : nullptr, {"--climbs-per-hour", "3"});
    Player p(capped, 1000);
    p.advance(0);
    // The climbs open at 0, 60 and 120 seconds, and the clock stands at 180 seconds when the
    // fourth is asked for.
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(p.questionBank("sc-a-1", 100)["questionbank"].size(), 15u);
        p.advance(60'000);
    }
    const json fourth = {{"userid", p.id},  {"subcat", "sc-a-1"}, {"qtype", "text"},
                         {"entryfee", 100}, {"ltype", "dev"},     {"language", "english"}};
    p.expectRefused("reqQuesionBank", fourth, "climb_limit");
    // Three fees of 100 were taken from the 1000. The limit has to be applied before the fee is
    // charged.
    EXPECT_EQ(p.balance(), (Balance{700, 0})) << "the refused climb charged its fee";
    // An hour after the first one, one more may open.
    p.advance(3600'000 - 3 * 60'000);
    // The clock now stands exactly one hour after the first climb. That one no longer counts,
    // while those at 60 and 120 seconds still do, so there is room for one more.
    EXPECT_EQ(p.questionBank("sc-a-1", 100)["questionbank"].size(), 15u);
    EXPECT_EQ(p.balance(), (Balance{600, 0}));
}

// Runs each test of the suite once per store, with BackendName supplying the suffix of the test
// names. SetUp treats any value other than postgres as SQLite, so a further backend would need its
// own branch there.
INSTANTIATE_TEST_SUITE_P(Stores, Climb, ::testing::Values(Backend::sqlite, Backend::postgres),
                         BackendName);

}  // namespace
