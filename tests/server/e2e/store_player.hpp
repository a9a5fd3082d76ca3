#pragma once
// A logged-in player of a StoreServer on a connection of its own, with coins given through the
// dev wallet, for the suites of the messages that move coins: ask and wait for the answer, or
// expect a refusal ("resRefused", and its "request refused" line with the reason).
#include "server/src/random_id.hpp"
#include "tests/server/e2e/eio_client.hpp"
#include "tests/server/e2e/store_server.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace kwtest {

struct Balance {
    std::int64_t coin = 0, diamond = 0;
    bool operator==(const Balance&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Balance& b) {
    return out << b.coin << " coins, " << b.diamond << " diamonds";
}

class StorePlayer {
  public:
    // A second player with the same `devid` is the same account on another connection.
    StorePlayer(StoreServer& server, std::int64_t coins,
                const std::string& devid = kw::server::randomId128())
        : server_(server), client_(server.port()) {
        client_.emit("reqDevLogin", {{"devid", "e2e-" + devid}});
        id = client_.waitFor("resDevLogin")["data"]["userid"].get<std::string>();
        if (coins > 0) devWallet(coins, "seed");
    }

    nlohmann::json ask(const std::string& event, nlohmann::json body) {
        client_.emit(event, std::move(body));
        return client_.waitFor("res" + event.substr(3));
    }

    Balance balance() {
        const nlohmann::json update = devWallet(0, "probe-" + kw::server::randomId128());
        return {update["coin"].get<std::int64_t>(), update["diamond"].get<std::int64_t>()};
    }

    // Moves the server's clock forward by `ms` (the first move stops it, so that time passes
    // only here); the rules that read the server's clock are checked on that clock.
    void advance(std::int64_t ms) {
        client_.emit("reqDevClock", {{"advance_ms", ms}});
        client_.waitFor("resDevClock");
    }

    // Sends a request the server must refuse: its answer is "resRefused" naming it and why
    // (with the account's balances where the rules refused it), nothing else, and a "request
    // refused" line with `reason` for this account.
    void expectRefused(const std::string& event, const nlohmann::json& body,
                       const std::string& reason) {
        client_.emit(event, body);
        const nlohmann::json refused = client_.waitFor("resRefused");
        EXPECT_EQ(refused["status"], false);
        EXPECT_EQ(refused["event"], event);
        EXPECT_EQ(refused["reason"], reason) << body.dump();
        const Balance now = balance();
        // The rules' refusals carry the balances; the dispatcher's (shape, account) do not.
        const bool byTheRules = reason != "invalid" && reason != "other_account";
        EXPECT_EQ(refused.contains("coinupdate"), byTheRules) << refused.dump();
        if (refused.contains("coinupdate")) {
            EXPECT_EQ(refused["coinupdate"]["coin"], now.coin) << body.dump();
            EXPECT_EQ(refused["coinupdate"]["diamond"], now.diamond) << body.dump();
        }
        EXPECT_EQ(client_.pending(), 0u) << event << " " << body.dump() << " was answered";
        const int nth = ++refusals_;
        int seen = 0;
        const auto line = server_.process().waitForLog([&](const nlohmann::json& l) {
            return l.value("msg", "") == "request refused" && l.value("account", "") == id &&
                   ++seen == nth;
        });
        ASSERT_TRUE(line) << "no refusal logged for " << body.dump();
        EXPECT_EQ((*line)["reason"], reason) << body.dump();
    }

    void emit(const std::string& event, const nlohmann::json& body) { client_.emit(event, body); }
    nlohmann::json waitFor(const std::string& event) { return client_.waitFor(event); }
    // Answers received that no wait took (of one name).
    std::size_t pending() const { return client_.pending(); }
    std::size_t pending(const std::string& event) const { return client_.pending(event); }
    std::vector<nlohmann::json> take(const std::string& event) { return client_.take(event); }

    nlohmann::json coinUpdate(std::int64_t coin, std::int64_t diamond, std::int64_t exp,
                              const std::string& ctype) const {
        return {{"userid", id}, {"coin", coin},   {"diamond", diamond},
                {"exp", exp},   {"ltype", "dev"}, {"ctype", ctype}};
    }

    std::string id;

  private:
    nlohmann::json devWallet(std::int64_t coin, const std::string& requestId) {
        client_.emit("reqDevWallet", {{"userid", id},
                                      {"coin", coin},
                                      {"diamond", 0},
                                      {"ctype", "seed"},
                                      {"requestid", requestId}});
        return client_.waitFor("resDevWallet")["coinupdate"];
    }

    StoreServer& server_;
    EioClient client_;
    int refusals_ = 0;
};

}  // namespace kwtest
