#pragma once
// Two-player matches on one node: the search queue per language, the bot match of a player
// left alone past the wait window, rooms with the server's own copy of their questions, the
// score of every answer, the question clock, the game over and its payout, the grace period
// of a dropped connection, and friend invitations.
//
// Everything is in memory under one lock and driven by the time the caller passes in (the
// server's clock, a test's virtual one); `tick` runs the clocks. Events go out after the lock
// is released, payouts too (each one store transaction through the `Payer`). Every message
// about an account's matches carries a number `seq`, increasing for the account, so that a
// client that comes back after a dropped connection takes each message in once.
#include "server/src/catalogue.hpp"
#include "server/src/handler.hpp"
#include "server/src/match/match_network.hpp"
#include "server/src/session.hpp"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace kw::server {

struct MatchSettings {
    double waitSeconds = 5;         // alone in the queue this long: a bot match
    int questions = 10;             // questions of every match
    double questionSeconds = 30;    // the clients' clock ("RoundQuestionTimeLimit")
    double answerGraceSeconds = 3;  // added to the clock before a missing answer is a miss
    double leadSeconds = 7;         // match answer to first question (matching panel, digits)
    double nextLeadSeconds = 2;     // "newQuestion" to the next question (pause, animation)
    double reconnectGraceSeconds = 20;
    double minQuestionSeconds = 6;    // a bot question takes at least this (bot's 5 s, pause)
    double invitationSeconds = 30;    // an unanswered invitation expires
    std::size_t maxWaiting = 1000;    // players searching at once
    std::size_t maxRooms = 1000;      // matches between two players at once
    std::size_t maxBotRooms = 10000;  // bot matches open at once
    std::size_t maxInvitations = 1000;
    int invitationsPerMinute = 5;  // per inviting account
};

// A player as the match requests describe it.
struct MatchPlayer {
    std::string account, name, profilepic, ringpic, ltype, language = "english";
    std::int64_t level = 1;
};

class MatchService {
  public:
    using Clock = std::chrono::steady_clock;
    using Time = Clock::time_point;
    // Pays `coin` (0 or more) to `account` once under `requestId` (reason "MatchWin");
    // returns the coin balance after it. May throw; the game over is then sent without it.
    using Payer = std::function<std::int64_t(const std::string& account, std::int64_t coin,
                                             const std::string& requestId)>;

    // What a request gets: a refusal, or its answer (none for some).
    struct Answer {
        std::optional<Refusal> refusal;
        std::optional<nlohmann::json> reply;
    };

    MatchService(MatchSettings settings,
                 std::function<std::shared_ptr<const Catalogue>()> catalogue,
                 std::function<std::string()> publicBase, Payer pay,
                 std::uint64_t seed = std::random_device{}());

    // The connection of an account after its sign-in; a room waiting for it in its grace
    // period takes it back and gets again what it missed.
    void attach(const std::string& account, const std::shared_ptr<Session>& session, Time now);
    // The connection closed: its search ends; its room waits the grace period.
    void detach(const Session& session, Time now);
    bool online(const std::string& account) const;

    Answer connect(const MatchPlayer& player, Time now);
    Answer score(const std::string& account, const std::string& roomname, int qno,
                 const std::string& answer, Time now);
    Answer gameOver(const std::string& account, const std::string& roomname, std::int64_t coin,
                    bool isBot, Time now);
    Answer leave(const std::string& account, const std::string& roomname, Time now);
    Answer resume(const std::string& account, const std::string& roomname, std::int64_t seq,
                  Time now);
    Answer invite(const MatchPlayer& from, const std::string& friendAccount,
                  const std::string& friendName, Time now);
    Answer roomConnect(const MatchPlayer& self, const std::string& inviter,
                       const std::string& roomname, const std::string& type, Time now);

    // Runs the clocks: bot matches for the lone, missed answers, grace periods, expiries.
    void tick(Time now);

    // With several nodes on one PostgreSQL database: searches go through its queue, and a
    // room with a player of another node carries that player's messages as mail. Set before
    // the first request.
    void setNetwork(MatchNetwork* network) { net_ = network; }
    // One mail from another node.
    void onMail(const nlohmann::json& mail, Time now);

    // For tests and metrics.
    std::size_t waiting() const;
    std::size_t rooms() const;

  private:
    struct Emit {
        std::string account;
        std::string event;
        nlohmann::json payload;
    };
    struct Seat {
        MatchPlayer player;
        std::vector<Question> questions;
        int score = 0;
        bool answered = false;
        bool connected = true;
        Time leftAt{};
        std::string node;                  // the player's node when not this one
        std::vector<nlohmann::json> sent;  // what went to this seat, for a reconnect
        std::vector<std::string> events;
    };
    struct Room {
        std::string name;
        Seat seats[2];
        int qno = 0;
        Time deadline{};
        bool over = false;
    };
    struct BotRoom {
        std::string name;
        MatchPlayer player;
        std::vector<Question> questions;
        Time opened{};
        Time expires{};
        bool paid = false;
    };
    struct Waiting {
        MatchPlayer player;
        Time since{};
    };
    struct Invitation {
        std::string room;
        MatchPlayer inviter;
        std::string invited, invitedName;
        Time expires{};
    };
    struct Finish {
        std::string room;
        struct Side {
            std::string account;
            std::string node;
            std::int64_t pay = 0;
            nlohmann::json data;  // gameovedata without usercoin
        };
        std::vector<Side> sides;
    };
    struct Effects {
        std::vector<Emit> emits;
        std::vector<Finish> finishes;
        std::vector<std::pair<std::string, nlohmann::json>> mails;  // node, mail
    };
    struct RemoteRoom {
        std::string room, home;
    };

    std::string newRoomName();
    std::int64_t nextSeq(const std::string& account);
    nlohmann::json stamp(const std::string& account, nlohmann::json payload);
    void sendSeat(Effects& fx, Seat& seat, const std::string& event, nlohmann::json payload);
    void sendPlain(Effects& fx, const std::string& account, const std::string& event,
                   nlohmann::json payload);
    std::vector<Question> draw(const std::string& language, const std::vector<std::size_t>& picks);
    std::vector<std::size_t> pick(const std::string& language);
    nlohmann::json questionsJson(const std::vector<Question>& questions) const;
    nlohmann::json userJson(const MatchPlayer& p) const;
    void openRoom(Effects& fx, const MatchPlayer& a, const MatchPlayer& b, Time now,
                  const std::string& name = {}, const std::string& nodeOfA = {},
                  const std::string& nodeOfB = {});
    // Delivers to a seat, here or by mail to its node.
    void deliver(Effects& fx, const Seat& seat, const std::string& event,
                 const nlohmann::json& payload);
    // A request of a player whose room is on another node goes there; true when it did.
    bool forward(Effects& fx, const std::string& account, nlohmann::json request);
    void rejoin(Effects& fx, const std::string& account, Time now);
    void lose(const std::string& account, Time now);
    static nlohmann::json playerJson(const MatchPlayer& p);
    static MatchPlayer playerFrom(const nlohmann::json& j);
    void openBot(Effects& fx, const MatchPlayer& p, Time now);
    void closeSearchAndMatch(Effects& fx, const std::string& account, Time now);
    void forfeit(Effects& fx, Room& room, int leaver);
    // winner -1: a draw; the leaver (if any) is paid nothing.
    void finishRoom(Effects& fx, Room& room, int winner, int leaver = -1);
    void advance(Effects& fx, Room& room, Time now);
    bool busy(const std::string& account, Time now) const;
    void flush(Effects& fx, Time now);
    void sweep();

    MatchSettings settings_;
    std::function<std::shared_ptr<const Catalogue>()> catalogue_;
    std::function<std::string()> publicBase_;
    Payer pay_;
    mutable std::mutex mutex_;
    std::mt19937_64 random_;
    std::map<std::string, std::weak_ptr<Session>> sessions_;
    std::map<std::string, std::int64_t> seq_;
    std::deque<Waiting> queue_;
    std::map<std::string, Room> rooms_;
    std::map<std::string, std::string> roomOf_;
    std::map<std::string, BotRoom> bots_;            // by account
    std::map<std::string, Invitation> invitations_;  // by room name
    std::map<std::string, std::deque<Time>> invitesSent_;
    struct Result {
        std::string room;
        nlohmann::json message;  // as sent, with its seq
        Time at{};
    };
    std::map<std::string, Result> results_;  // the last game over of each account
    MatchNetwork* net_ = nullptr;
    std::map<std::string, RemoteRoom> remoteRooms_;  // players of this node in others' rooms
};

// The payout of a match through the ledger (reason "MatchWin"): `coin` once under
// `requestId`; the coin balance after it (match/match_handlers.cpp).
std::int64_t payMatch(db::Store& store, const std::string& account, std::int64_t coin,
                      const std::string& requestId);

}  // namespace kw::server
