// The match service on virtual time: pairing, the wait window into a bot, the server's own
// scoring against a client that lies, the question clock, the game over and its payout, the
// bot match's cap, grace and reconnect, and invitations with their limits.
#include "server/src/match/match_service.hpp"

#include <gtest/gtest.h>

#include <map>

using namespace kw::server;
using nlohmann::json;

namespace {

using Time = MatchService::Time;

Question question(int i, const std::string& language) {
    Question q;
    q.id = "m-" + std::to_string(i);
    q.type = "text";
    const std::string tag = language == "hindi" ? "प्रश्न " : "Question ";
    q.que = tag + std::to_string(i);
    for (int o = 0; o < 4; ++o) q.options[o] = tag + std::to_string(i) + "/" + std::to_string(o);
    // The right option carries a replacement character that both sides drop.
    q.options[1] += "\xEF\xBF\xBD";
    q.ans = q.options[1];
    return q;
}

std::string rightAnswer(const json& q) {
    return q["ans"].get<std::string>();
}

struct Match : ::testing::Test {
    std::shared_ptr<Catalogue> catalogue = std::make_shared<Catalogue>();
    std::map<std::string, std::int64_t> balances;
    std::vector<std::tuple<std::string, std::int64_t, std::string>> payouts;
    std::unique_ptr<MatchService> service;
    Time t0 = Time{} + std::chrono::hours(1);
    std::map<std::string, std::shared_ptr<Session>> sessions;
    std::map<std::string, std::vector<std::pair<std::string, json>>> inbox;

    MatchSettings settings() {
        MatchSettings s;
        s.questions = 3;
        s.questionSeconds = 10;
        s.answerGraceSeconds = 2;
        s.leadSeconds = 7;
        s.nextLeadSeconds = 2;
        return s;
    }

    void SetUp() override { make(settings()); }

    void make(MatchSettings s) {
        for (int i = 0; i < 12; ++i) {
            catalogue->matchPool["english"].push_back(question(i, "english"));
            catalogue->matchPool["hindi"].push_back(question(i, "hindi"));
        }
        service = std::make_unique<MatchService>(
            s, [this] { return std::shared_ptr<const Catalogue>(catalogue); },
            [] { return std::string("http://host"); },
            [this](const std::string& account, std::int64_t coin, const std::string& id) {
                for (const auto& p : payouts)
                    if (std::get<2>(p) == id) return balances[account];
                payouts.emplace_back(account, coin, id);
                return balances[account] += coin;
            },
            42);
    }

    Time at(double s) {
        return t0 + std::chrono::duration_cast<MatchService::Clock::duration>(
                        std::chrono::duration<double>(s));
    }

    void online(const std::string& account, double when = 0) {
        auto session = std::make_shared<Session>(
            account + "-s" + std::to_string(sessions.size()), "127.0.0.1",
            [this, account](const std::string& event, const json& args) {
                inbox[account].emplace_back(event, args[0]);
            },
            TokenBucket(100, 100, TokenBucket::Clock::now()));
        session->bind(account);
        sessions[account] = session;
        balances.emplace(account, 1000);
        service->attach(account, session, at(when));
    }

    MatchPlayer player(const std::string& account, const std::string& language = "english") {
        MatchPlayer p;
        p.account = account;
        p.name = "Name " + account;
        p.language = language;
        p.level = 3;
        return p;
    }

    std::vector<json> got(const std::string& account, const std::string& event) {
        std::vector<json> out;
        for (const auto& [e, payload] : inbox[account])
            if (e == event) out.push_back(payload);
        return out;
    }
    json last(const std::string& account, const std::string& event) {
        auto all = got(account, event);
        EXPECT_FALSE(all.empty()) << account << " got no " << event;
        return all.empty() ? json() : all.back();
    }

    // Two players paired into one room; returns its match answer for "a".
    json pair(double when = 0) {
        online("a");
        online("b");
        EXPECT_FALSE(service->connect(player("a"), at(when)).refusal);
        EXPECT_FALSE(service->connect(player("b"), at(when)).refusal);
        return last("a", "resRandomConnect");
    }
};

TEST_F(Match, PlayersOfOneLanguageArePairedAndOthersWaitForABot) {
    online("h");
    service->connect(player("h", "hindi"), at(0));
    const json room = pair(1);
    const json forB = last("b", "resRandomConnect");
    EXPECT_FALSE(room["isBot"].get<bool>());
    EXPECT_EQ(room["listData"]["roomname"], forB["listData"]["roomname"]);
    ASSERT_EQ(room["listData"]["user"].size(), 2u);
    EXPECT_EQ(room["listData"]["user"][0]["userid"], "a");
    EXPECT_EQ(room["listData"]["user"][1]["level"], "3");
    EXPECT_EQ(room["dailyquestionbank"].size(), 3u);
    EXPECT_EQ(room["dailyquestionbank"], forB["dailyquestionbank"]);
    EXPECT_TRUE(got("h", "resRandomConnect").empty());
    EXPECT_EQ(service->waiting(), 1u);

    // The lone Hindi player gets a bot once the wait window has passed, not before.
    service->tick(at(4.9));
    EXPECT_TRUE(got("h", "resRandomConnect").empty());
    service->tick(at(5));
    const json bot = last("h", "resRandomConnect");
    EXPECT_TRUE(bot["isBot"].get<bool>());
    ASSERT_EQ(bot["listData"]["user"].size(), 1u);
    EXPECT_EQ(bot["listData"]["user"][0]["userid"], "h");
    EXPECT_EQ(bot["listData"]["language"], "hindi");
    EXPECT_EQ(bot["dailyquestionbank"][0]["que"].get<std::string>().rfind("प्रश्न", 0), 0u);
    EXPECT_EQ(service->waiting(), 0u);
}

TEST_F(Match, TheServerJudgesEveryAnswerAndPaysTheScoreOnceAtTheEnd) {
    const json room = pair();
    const std::string name = room["listData"]["roomname"];
    const auto& qs = room["dailyquestionbank"];
    // "a" answers right (without the replacement character), "b" sends wrong texts: the
    // server's verdict, not the claim, is the score.
    for (int q = 0; q < 3; ++q) {
        std::string right = rightAnswer(qs[q]);
        right.resize(right.size() - 3);
        EXPECT_FALSE(service->score("a", name, q, right, at(10 + q)).refusal);
        EXPECT_FALSE(service->score("b", name, q, "not an option", at(11 + q)).refusal);
        const json s = last("a", "resRandomScore")["score"];
        EXPECT_EQ(s["userid"], "b");
        EXPECT_FALSE(s["isans"].get<bool>());
        EXPECT_EQ(s["newQuestion"].get<bool>(), q < 2);
        EXPECT_EQ(s["isGameOver"].get<bool>(), q == 2);
        EXPECT_EQ(last("b", "resRandomScore")["score"]["qno"], q);
    }
    const auto scoresOfA = got("b", "resRandomScore");
    EXPECT_EQ(scoresOfA[4]["score"]["userid"], "a");
    EXPECT_EQ(scoresOfA[4]["score"]["playcoin"], 150);

    const json overA = last("a", "resRandomGameOver")["gameovedata"];
    const json overB = last("b", "resRandomGameOver")["gameovedata"];
    EXPECT_EQ(overA["winuserid"], "a");
    EXPECT_EQ(overA["friendcoin"], 150);
    EXPECT_EQ(overA["coin"], 0);
    EXPECT_EQ(overA["usercoin"], 1150);
    EXPECT_EQ(overB["coin"], 150);
    EXPECT_EQ(overB["usercoin"], 1000);
    EXPECT_FALSE(overB["isDrawGame"].get<bool>());
    EXPECT_EQ(payouts.size(), 2u);

    // Over: further answers are refused, and a game-over request gets the same result.
    EXPECT_TRUE(service->score("a", name, 2, "x", at(20)).refusal);
    const auto again = service->gameOver("a", name, 500, false, at(20));
    ASSERT_TRUE(again.reply);
    EXPECT_EQ((*again.reply)["seq"], last("a", "resRandomGameOver")["seq"]);
    EXPECT_EQ(payouts.size(), 2u);
}

TEST_F(Match, RequestsOutsideThePlayersRoomAreRefused) {
    const json room = pair();
    const std::string name = room["listData"]["roomname"];
    online("c");
    EXPECT_EQ(service->score("c", name, 0, "x", at(1)).refusal->reason, "not_in_room");
    EXPECT_EQ(service->score("a", "room-other", 0, "x", at(1)).refusal->reason, "not_in_room");
    EXPECT_EQ(service->score("a", name, 1, "x", at(1)).refusal->reason, "wrong_question");
    // A second report of one question (the clock ran out after the answer) changes nothing.
    service->score("a", name, 0, rightAnswer(room["dailyquestionbank"][0]), at(2));
    service->score("a", name, 0, "", at(3));
    EXPECT_EQ(got("b", "resRandomScore").size(), 1u);
    EXPECT_EQ(service->gameOver("a", name, 50, false, at(3)).refusal->reason, "match_running");
}

TEST_F(Match, TheQuestionClockMovesOnWithAMissAndEndsInADraw) {
    const json room = pair();
    // First question: 7 s lead + 10 s clock + 2 s grace.
    service->tick(at(18.9));
    EXPECT_TRUE(got("a", "resRandomScore").empty());
    service->tick(at(19));
    auto scores = got("a", "resRandomScore");
    ASSERT_EQ(scores.size(), 2u);
    EXPECT_FALSE(scores[0]["score"]["isans"].get<bool>());
    EXPECT_TRUE(scores[1]["score"]["newQuestion"].get<bool>());
    // Later questions: 2 s lead + 10 + 2.
    service->tick(at(19 + 13.9));
    EXPECT_EQ(got("a", "resRandomScore").size(), 2u);
    service->tick(at(19 + 14));
    service->tick(at(19 + 28));
    const json over = last("b", "resRandomGameOver")["gameovedata"];
    EXPECT_TRUE(over["isDrawGame"].get<bool>());
    EXPECT_EQ(over["winuserid"], "");
    EXPECT_EQ(service->rooms(), 0u);
}

TEST_F(Match, ABotMatchPaysOnlyWhatItsTimeAllowsAndOnlyOnce) {
    online("a");
    service->connect(player("a"), at(0));
    service->tick(at(5));
    const std::string name = last("a", "resRandomConnect")["listData"]["roomname"];
    // 6 s a question: 13 s after the match answer two questions fit, so at most 100.
    auto early = service->gameOver("a", name, 150, true, at(18));
    EXPECT_FALSE(early.refusal);
    EXPECT_EQ(last("a", "resRandomGameOver")["gameovedata"]["usercoin"], 1100);
    EXPECT_EQ(last("a", "resRandomGameOver")["gameovedata"]["friendcoin"], 100);
    // Twice: the same answer, nothing paid again.
    auto twice = service->gameOver("a", name, 150, true, at(60));
    ASSERT_TRUE(twice.reply);
    EXPECT_EQ((*twice.reply)["gameovedata"]["usercoin"], 1100);
    EXPECT_EQ(payouts.size(), 1u);

    // A whole match: capped at 50 for each of its questions, in steps of 50.
    service->connect(player("a"), at(100));
    service->tick(at(105));
    const std::string second = last("a", "resRandomConnect")["listData"]["roomname"];
    EXPECT_NE(second, name);
    EXPECT_EQ(service->gameOver("a", name, 50, true, at(200)).refusal->reason, "no_match");
    service->gameOver("a", second, 9999, true, at(200));
    EXPECT_EQ(std::get<1>(payouts.back()), 150);
    EXPECT_EQ(std::get<2>(payouts.back()), "match/" + second + "/a");
    online("z");
    EXPECT_EQ(service->gameOver("z", second, 50, true, at(200)).refusal->reason, "no_match");
}

TEST_F(Match, ADroppedPlayerComesBackWithinTheGraceAndIsSentWhatItMissed) {
    const json room = pair();
    const std::string name = room["listData"]["roomname"];
    service->score("a", name, 0, rightAnswer(room["dailyquestionbank"][0]), at(10));
    service->detach(*sessions["b"], at(11));
    service->tick(at(19));  // the clock runs on: "b" misses the first question
    const auto before = inbox["b"].size();
    service->tick(at(30));  // within 20 s of grace
    EXPECT_TRUE(got("a", "resDisconnectUser").empty());
    online("b", 30);
    // Everything again, with the numbers it had; the missed answers among it.
    const auto resent =
        std::vector(inbox["b"].begin() + static_cast<long>(before), inbox["b"].end());
    ASSERT_GE(resent.size(), 3u);
    EXPECT_EQ(resent[0].first, "resRandomConnect");
    EXPECT_EQ(resent[0].second["seq"], inbox["b"][0].second["seq"]);
    EXPECT_EQ(resent.back().first, "resRandomScore");
    EXPECT_TRUE(resent.back().second["score"]["newQuestion"].get<bool>());
    // It plays on.
    EXPECT_FALSE(service->score("b", name, 1, "x", at(31)).refusal);
    // An explicit resume sends only what came after the number given.
    const auto seq = last("b", "resRandomScore")["seq"].get<std::int64_t>();
    const auto count = inbox["b"].size();
    auto resumed = service->resume("b", name, seq, at(32));
    EXPECT_TRUE((*resumed.reply)["inRoom"].get<bool>());
    EXPECT_EQ(inbox["b"].size(), count);
}

TEST_F(Match, AfterTheGraceTheOpponentGetsTheWin) {
    const json room = pair();
    const std::string name = room["listData"]["roomname"];
    service->score("b", name, 0, rightAnswer(room["dailyquestionbank"][0]), at(10));
    service->detach(*sessions["a"], at(11));
    service->tick(at(30.9));
    EXPECT_TRUE(got("b", "resDisconnectUser").empty());
    service->tick(at(31));
    EXPECT_EQ(last("b", "resDisconnectUser")["userid"], "a");
    const json over = last("b", "resRandomGameOver")["gameovedata"];
    EXPECT_EQ(over["winuserid"], "b");
    EXPECT_EQ(over["usercoin"], 1050);
    // The one who left is paid nothing; too late to come back.
    EXPECT_EQ(balances["a"], 1000);
    online("a", 40);
    EXPECT_EQ(service->score("a", name, 1, "x", at(41)).refusal->reason, "not_in_room");
}

TEST_F(Match, LeavingOrSearchingAgainEndsTheMatchAsALoss) {
    const json room = pair();
    const std::string name = room["listData"]["roomname"];
    service->leave("a", name, at(10));
    EXPECT_EQ(last("b", "resDisconnectUser")["userid"], "a");
    EXPECT_EQ(last("b", "resRandomGameOver")["gameovedata"]["winuserid"], "b");
    EXPECT_EQ(service->rooms(), 0u);
    // A player searching is in one search only.
    service->connect(player("a"), at(11));
    service->connect(player("a"), at(12));
    EXPECT_EQ(service->waiting(), 1u);
    service->leave("a", "", at(13));
    EXPECT_EQ(service->waiting(), 0u);
}

TEST_F(Match, AnInvitationAcceptedOpensARoomInEachPlayersLanguage) {
    online("a");
    online("f");
    EXPECT_FALSE(service->invite(player("a"), "f", "Name f", at(0)).refusal);
    const json invitation = last("f", "resPlayInvitation");
    EXPECT_EQ(invitation["userid"], "a");
    EXPECT_EQ(invitation["frienduserid"], "f");
    EXPECT_EQ(last("a", "resPlayInvitation")["roomname"], invitation["roomname"]);
    const std::string name = invitation["roomname"];

    EXPECT_FALSE(service->roomConnect(player("f", "hindi"), "a", name, "accept", at(3)).refusal);
    EXPECT_EQ(last("a", "resAcceptInvitation")["frienduserid"], "f");
    EXPECT_EQ(last("f", "resRoomConnect")["type"], "accept");
    const json forA = last("a", "resRandomConnect");
    const json forF = last("f", "resRandomConnect");
    EXPECT_EQ(forA["listData"]["roomname"], name);
    EXPECT_EQ(forF["listData"]["language"], "hindi");
    // The same questions, each in its player's language.
    EXPECT_EQ(
        forA["dailyquestionbank"][0]["que"].get<std::string>().substr(9),
        forF["dailyquestionbank"][0]["que"].get<std::string>().substr(std::string("प्रश्न ").size()));
    // Used: a second answer is told it is gone.
    auto late = service->roomConnect(player("f"), "a", name, "accept", at(4));
    EXPECT_FALSE((*late.reply)["status"].get<bool>());
}

TEST_F(Match, InvitationsAreDeclinedExpireAndAreLimited) {
    online("a");
    online("f");
    service->invite(player("a"), "f", "Name f", at(0));
    std::string name = last("f", "resPlayInvitation")["roomname"];
    service->roomConnect(player("f"), "a", name, "decline", at(1));
    EXPECT_EQ(last("a", "resDeclineRoom")["reason"], "declined");

    service->invite(player("a"), "f", "Name f", at(2));
    service->tick(at(31.9));
    EXPECT_EQ(got("a", "resDeclineRoom").size(), 1u);
    service->tick(at(32));
    EXPECT_EQ(last("a", "resDeclineRoom")["reason"], "expired");

    // An offline friend: a receipt that says so.
    auto offline = service->invite(player("a"), "nobody", "Nobody", at(33));
    EXPECT_FALSE((*offline.reply)["status"].get<bool>());
    // Five a minute.
    service->invite(player("a"), "f", "Name f", at(34));
    service->invite(player("a"), "f", "Name f", at(35));
    EXPECT_EQ(service->invite(player("a"), "f", "Name f", at(36)).refusal->reason,
              "invitation_rate");
    EXPECT_FALSE(service->invite(player("a"), "f", "Name f", at(62)).refusal);
}

TEST_F(Match, SearchesAndRoomsAreBounded) {
    auto s = settings();
    s.maxWaiting = 2;
    service.reset();
    make(s);
    for (const char* who : {"p1", "p2", "p3"}) online(who);
    EXPECT_FALSE(service->connect(player("p1", "english"), at(0)).refusal);
    EXPECT_FALSE(service->connect(player("p2", "hindi"), at(0)).refusal);
    EXPECT_EQ(service->connect(player("p3", "tamil"), at(0)).refusal->reason, "match_queue_full");
}

}  // namespace
