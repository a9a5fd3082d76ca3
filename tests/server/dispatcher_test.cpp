// The request dispatcher with a real SQLite store and worker pool, and a recording connection.
#include "server/src/dispatcher.hpp"
#include "server/src/handler_tables.hpp"
#include "server/src/log.hpp"
#include "server/src/store/schema.hpp"
#include "server/src/store/sqlite_store.hpp"
#include "tests/server/support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <deque>

using namespace kw::server;
using nlohmann::json;
using namespace std::chrono_literals;

namespace {

// Collects what the dispatcher emits, on whichever thread emits it, so that a test can read the
// answers one at a time. Accepted requests run on the worker pool and their answers arrive later,
// so tests block in answer() before they check anything. The mutex guards events; refused is
// touched only by the methods the test thread calls, never by push().
struct Recorder {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::pair<std::string, json>> events;

    // The payload is the first element of args; at() throws if an emit carries none. The lock is
    // released before the notify so that the woken reader does not run straight into it.
    void push(const std::string& event, const json& args) {
        {
            std::lock_guard lock(mutex);
            events.emplace_back(event, args.at(0));
        }
        changed.notify_all();
    }
    // Waits (generously) for the next emitted event.
    std::pair<std::string, json> next() {
        std::unique_lock lock(mutex);
        // The predicate covers both an event queued before the wait and a spurious wake-up. After
        // 30 seconds the throw fails the test instead of leaving it hanging.
        if (!changed.wait_for(lock, 30s, [&] { return !events.empty(); }))
            throw std::runtime_error("no event arrived");
        auto e = events.front();
        events.pop_front();
        return e;
    }
    // The next answer that is not a refusal; the refusals met on the way ("resRefused") are
    // kept in `refused`.
    std::pair<std::string, json> answer() {
        for (;;) {
            auto e = next();
            if (e.first != "resRefused") return e;
            refused.push_back(e.second);
        }
    }
    // The reasons of the refusals answered so far, sorted: those met on the way and those
    // still queued (a refusal made at once may arrive after a later worker's answer).
    std::vector<std::string> refusedReasons() {
        {
            std::lock_guard lock(mutex);
            // Only refusals are taken out; other answers keep their place for a later answer().
            // erase() returns the next position, so the loop must not step again after it. Nothing
            // waits here: a caller first awaits an answer that comes after the refusals it
            // expects.
            for (auto it = events.begin(); it != events.end();) {
                if (it->first != "resRefused") {
                    ++it;
                    continue;
                }
                refused.push_back(it->second);
                it = events.erase(it);
            }
        }
        // The result is cumulative, since refused is not emptied: a second call repeats the
        // earlier reasons. Sorting lets tests compare lists although arrival order varies between
        // threads.
        std::vector<std::string> out;
        for (const auto& r : refused) out.push_back(r["reason"]);
        std::sort(out.begin(), out.end());
        return out;
    }
    std::vector<json> refused;
};

// A request with an optional account and a bounded number. The bounds give the tests their edges:
// n of -1 falls below the range, and a userid of 65 characters is one too long.
struct Echo {
    std::string userid;
    std::int64_t n = 0;
    static const RequestSchema<Echo>& schema() {
        static const auto s =
            RequestSchema<Echo>()
                .text("userid", &Echo::userid, {.required = false, .maxLength = 64})
                .integer("n", &Echo::n, {.min = 0, .max = 1000});
        return s;
    }
};

// Members are built in declaration order: the directory before the database in it, the store and
// pool before the context and dispatcher that use them. Keep that order when adding members. Time
// is the plain value now_, which moves only when a test moves it.
class DispatcherTest : public ::testing::Test {
  protected:
    DispatcherTest()
        : store_((dir_.path() / "kw.db").string(), 3, 10000),
          pool_(2),
          context_{config(),
                   store_,
                   keywords_,
                   metrics_,
                   [] { return std::make_shared<Catalogue>(); },
                   [] { return std::string("http://127.0.0.1:7350"); }},
          dispatcher_(context_, pool_) {
        // The tables must exist before the first request reaches a handler.
        db::migrate(store_);
        dispatcher_.add(devHandlers());
        dispatcher_.add<Echo>("reqEcho", {}, [](RequestContext& ctx, const Echo& r) -> Reply {
            return json{{"n", r.n}, {"account", ctx.account()}};
        });
        // Throws something derived from std::exception for 1 and a bare int for 2, so containing
        // both needs a catch-all and not only a handler for std::exception. No login is needed,
        // which lets the tests of failures and rate limits start at once.
        dispatcher_.add<Echo>("reqBoom", {.needsLogin = false},
                              [](RequestContext&, const Echo& r) -> Reply {
                                  if (r.n == 1) throw std::runtime_error("handler bug");
                                  if (r.n == 2) throw 42;
                                  return json{{"ok", true}};
                              });
        // Workers log too, so the list has its own mutex. Each line must be one JSON document, or
        // parse() throws.
        Log::setSink([this](const std::string& line) {
            std::lock_guard lock(logMutex_);
            logs_.push_back(json::parse(line));
        });
    }
    // The pool stops first because its workers push to recorder_ and logs_, which are declared
    // after pool_ and so destroyed before it. The sink captures this and has to be removed before
    // the fixture goes away.
    ~DispatcherTest() override {
        pool_.stop();
        Log::setSink({});
    }

    static ServerConfig& config() {
        static ServerConfig c = [] {
            ServerConfig c;
            c.dev = true;
            // Far above the 30 requests the ordering test queues on one connection, so that test
            // does not meet the queue limit.
            c.maxQueuedPerConnection = 1000;
            return c;
        }();
        return c;
    }

    // All sessions of a test emit into the one recorder, so answers to two connections share a
    // queue. The bucket refills one token a second by now_; the default burst of 1000 keeps the
    // other tests clear of the rate limit.
    std::shared_ptr<Session> connect(double burst = 1000) {
        return std::make_shared<Session>(
            "s" + std::to_string(++sessions_), "127.0.0.1",
            [this](const std::string& e, const json& a) { recorder_.push(e, a); },
            TokenBucket(burst, 1, now_));
    }

    void send(const std::shared_ptr<Session>& s, const std::string& event, const json& payload) {
        dispatcher_.onEvent(s, event, json::array({payload}), now_);
    }

    // Waits for the answer, so the connection is bound to its account when this returns. Refusals
    // that arrive before it are set aside by answer() and can still be checked later.
    std::string login(const std::shared_ptr<Session>& s, const std::string& devid) {
        send(s, "reqDevLogin", {{"devid", devid}});
        auto [event, answer] = recorder_.answer();
        EXPECT_EQ(event, "resDevLogin");
        return answer["data"]["userid"];
    }

    // Reads the log, not the answers, and keeps the order in which the lines were written.
    // Comparing it with refusedReasons() shows that a refusal is both logged and answered.
    std::vector<std::string> refusals() {
        std::lock_guard lock(logMutex_);
        std::vector<std::string> out;
        for (const auto& l : logs_)
            if (l["msg"] == "request refused") out.push_back(l["reason"]);
        return out;
    }

    kwtest::TempDir dir_;
    db::SqliteStore store_;
    WorkerPool pool_;
    KeywordList keywords_;
    Metrics metrics_;
    ServerContext context_;
    Dispatcher dispatcher_;
    Recorder recorder_;
    TokenBucket::Clock::time_point now_{};
    int sessions_ = 0;
    std::mutex logMutex_;
    std::vector<json> logs_;
};

TEST_F(DispatcherTest, RefusesBadRequestsAndTheConnectionGoesOn) {
    auto s = connect();
    const std::string me = login(s, "device-a");
    // Nine requests: one unknown event, one well-formed echo for someone else's account, and seven
    // that break a schema by payload type, field type, range, length or a missing ctype. Adding a
    // case here means changing the expected list and the metric count below.
    const std::vector<std::pair<std::string, json>> hostile = {
        {"reqNoSuchEvent", json::object()},
        {"reqEcho", json::array()},
        {"reqEcho", "text"},
        {"reqEcho", {{"n", "1"}}},
        {"reqEcho", {{"n", -1}}},
        {"reqEcho", {{"n", 1}, {"userid", std::string(65, 'x')}}},
        {"reqEcho", {{"n", 1}, {"userid", "someone-else"}}},
        {"reqDevWallet", {{"userid", me}, {"coin", 10000000}, {"diamond", 0}, {"ctype", "x"}}},
        {"reqDevWallet", {{"userid", me}, {"coin", 5}, {"diamond", 0}}},
    };
    for (const auto& [event, payload] : hostile) send(s, event, payload);
    // The next good request is answered: the refusals stopped nothing.
    send(s, "reqEcho", {{"n", 7}, {"userid", me}});
    // Requests of one connection run in order, so once this echo is answered the account refusal
    // queued before it has been made as well.
    auto [event, answer] = recorder_.answer();
    EXPECT_EQ(event, "resEcho");
    EXPECT_EQ(answer["n"], 7);
    EXPECT_EQ(answer["account"], me);
    // Shape refusals happen at once; the account check when the request's turn comes.
    auto seen = refusals();
    std::sort(seen.begin(), seen.end());
    const std::vector<std::string> expected = {"invalid", "invalid",       "invalid",
                                               "invalid", "invalid",       "invalid",
                                               "invalid", "other_account", "unknown_event"};
    EXPECT_EQ(seen, expected);
    // Each refusal was answered, naming its request and why.
    EXPECT_EQ(recorder_.refusedReasons(), expected);
    for (const auto& r : recorder_.refused) {
        EXPECT_EQ(r["status"], false);
        EXPECT_TRUE(r["event"].is_string() && r["msg"].is_string()) << r.dump();
    }
    const std::string metrics = metrics_.render();
    EXPECT_NE(metrics.find("kwelmora_refusals_total{reason=\"invalid\"} 7"), std::string::npos);
    // The unknown event is counted under one fixed label, not under the name the client sent.
    EXPECT_NE(metrics.find("kwelmora_requests_total{event=\"unknown\"} 1"), std::string::npos);
}

TEST_F(DispatcherTest, ConnectionActsOnlyForItsOwnAccount) {
    auto a = connect();
    auto b = connect();
    send(a, "reqEcho", {{"n", 1}});  // before login
    const std::string idA = login(a, "device-a");
    const std::string idB = login(b, "device-b");
    EXPECT_NE(idA, idB);
    send(a, "reqDevWallet", {{"userid", idB}, {"coin", 100}, {"diamond", 0}, {"ctype", "spin"}});
    send(a, "reqDevWallet", {{"userid", idA}, {"coin", 100}, {"diamond", 0}, {"ctype", "spin"}});
    auto [event, answer] = recorder_.answer();
    // The balance is 100 after the accepted request alone; the one naming the other account sent
    // no answer that answer() would return first.
    EXPECT_EQ(answer["coinupdate"]["coin"], 100);
    EXPECT_EQ(refusals(), (std::vector<std::string>{"not_logged_in", "other_account"}));
    EXPECT_EQ(recorder_.refusedReasons(),
              (std::vector<std::string>{"not_logged_in", "other_account"}));
    // Reads the other account straight from the store, because a refusal alone would not show that
    // nothing was written.
    const auto balanceB = store_.transact([&](db::Tx& tx) {
        return tx.exec("SELECT coin FROM accounts WHERE id = $1", {idB}).rows[0].integer(0);
    });
    EXPECT_EQ(balanceB, 0);

    // A new connection is bound again through a fresh login, to the same account.
    auto again = connect();
    EXPECT_EQ(login(again, "device-a"), idA);
}

TEST_F(DispatcherTest, HandlerExceptionIsContained) {
    auto s = connect();
    send(s, "reqBoom", {{"n", 1}});
    send(s, "reqBoom", {{"n", 2}});
    send(s, "reqBoom", {{"n", 3}});
    auto [event, answer] = recorder_.answer();
    EXPECT_EQ(event, "resBoom");
    EXPECT_EQ(answer["ok"], true);
    // The failed ones were answered too (without what failed), so no game waits for them.
    EXPECT_EQ(recorder_.refusedReasons(),
              (std::vector<std::string>{"server_error", "server_error"}));
    // The text of the thrown exception must stay on the server; the client gets a general message.
    for (const auto& r : recorder_.refused)
        EXPECT_EQ(r["msg"].get<std::string>().find("bug"), std::string::npos);
    EXPECT_NE(metrics_.render().find("kwelmora_handler_errors_total{event=\"reqBoom\"} 2"),
              std::string::npos);
}

TEST_F(DispatcherTest, RateLimitRefusesBeyondTheBurstUntilRefilled) {
    // With a burst of 3, n of 10 to 12 pass and 13 to 15 are refused as one run. A second later
    // one token lets 20 through, which ends the run, and 21 starts the next: four answers, four
    // refusals counted, two reported.
    auto s = connect(3);
    for (int i = 0; i < 6; ++i) send(s, "reqBoom", {{"n", 10 + i}});  // 3 pass, 3 refused
    now_ += 1s;                                                       // one token back
    send(s, "reqBoom", {{"n", 20}});
    send(s, "reqBoom", {{"n", 21}});  // refused: a new run of refusals
    for (int i = 0; i < 4; ++i) EXPECT_EQ(recorder_.answer().first, "resBoom");
    // Each run of refusals logs and answers one; the metric counts every refusal.
    EXPECT_EQ(refusals(), (std::vector<std::string>{"rate_limited", "rate_limited"}));
    EXPECT_EQ(recorder_.refusedReasons(),
              (std::vector<std::string>{"rate_limited", "rate_limited"}));
    EXPECT_NE(metrics_.render().find("kwelmora_refusals_total{reason=\"rate_limited\"} 4"),
              std::string::npos);
}

TEST_F(DispatcherTest, RequestsOfOneConnectionRunInOrderAndDrainWaitsForThem) {
    auto s = connect();
    const std::string me = login(s, "device-order");
    for (int i = 0; i < 30; ++i)
        send(s, "reqDevWallet", {{"userid", me}, {"coin", 1}, {"diamond", 0}, {"ctype", "spin"}});
    // True means the queue emptied within the time limit, so all 30 answers are already recorded.
    // Balances of 1 to 30 in sequence then show that no request overtook another and no update was
    // lost.
    EXPECT_TRUE(dispatcher_.drain(30s));
    for (int i = 1; i <= 30; ++i) EXPECT_EQ(recorder_.answer().second["coinupdate"]["coin"], i);
    send(s, "reqEcho", {{"n", 1}});
    // Checked without waiting: a draining dispatcher refuses inside the send() call itself.
    EXPECT_EQ(refusals(), (std::vector<std::string>{"draining"}));
}

}  // namespace
