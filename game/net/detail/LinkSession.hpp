#pragma once
// What the server link keeps of its connection: every request until its answer comes, the
// login that binds the connection to the account, and the wallet requests that must reach
// the server once even across a dropped connection or a restart. Private to game/net.
//
// - A request leaves half a second after its call, in call order. While the connection is
//   down, or while the link logs in again after a reconnect, requests wait in the link (the
//   Socket.IO client would send its own buffer before the login).
// - After every reconnect the link sends the last accepted login again, silently (its
//   answer changes no screen), and only then what waited.
// - Wallet requests (payouts, fees, lifelines, unlocks, purchases, claims) carry a
//   "requestid" that lets the server apply each once; they are kept in the settings store
//   until answered, sent again after every re-login, and after a restart once their
//   account has logged in (a question bank aside: its climb went with its run).
// - A request the player waits for (the loading panel was shown for it) that gets no
//   answer within the request timeout hides the loading panel and shows the no-connection
//   panel, whose retry sends it again.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "game/model/FieldReader.hpp"

namespace kw {
class ServerController;
class World;
}  // namespace kw

namespace kw::net {

struct OutboxEntry {
    std::uint64_t seq = 0;
    std::string event;
    Json payload;
    std::string requestId;  // wallet requests only
    std::string account;    // the request's "userid"
    double readyAt = 0;     // game time before which it does not leave
    double deadline = 0;    // real time by which an awaited answer should have come
    bool awaited = false;   // the loading panel waits for its answer
    bool wallet = false;
    bool sent = false;      // emitted on the current connection
    int emits = 0;          // how often it left
    bool timedOut = false;  // awaited and late: a wallet request still goes, any other
                            // waits for the player's retry
    bool restored = false;  // read back from the settings store: waits for its account's login
};

// How the link stands with the server.
enum class LinkState {
    fresh,      // never connected: requests go to the client, which sends them once connected
    down,       // the connection dropped: requests wait
    loggingIn,  // connected again, the silent re-login is out: requests wait
    up,         // connected (and logged in again when there was a login)
};

class LinkSession {
  public:
    explicit LinkSession(ServerController& link);
    // Reads back the wallet requests an earlier run left unanswered.
    void restore();
    // The id of the next wallet request.
    std::string nextRequestId();

    // Wallet requests: the events whose answers change coins or diamonds.
    static bool IsWallet(const std::string& event);
    // Refusal reasons after which a request is sent again instead of dropped.
    static bool IsTransient(const std::string& reason);

    // Takes a request (logged already by the caller); `awaited` when the loading panel
    // waits for it.
    void send(const std::string& event, Json payload, bool awaited);
    // The request just taken could not leave (no network): it waits for the retry.
    void giveUpLast();
    // One frame: emits what may leave, gives up on awaited answers that are late.
    void pump();

    void onConnect();
    void onDisconnect();
    // Every answer before its handler runs. False when the link has consumed it (the
    // answer of the silent re-login); the handler then does not run.
    bool onAnswer(const std::string& event, const Json& answer);
    // A refusal the server answered ("resRefused"): the request it names is sent again
    // (transient reasons) or forgotten. Returns the request when it was forgotten.
    std::optional<OutboxEntry> onRefused(const Json& refusal);

    // The no-connection panel's retry: every request given up on is sent again, the
    // loading panel shows while it waits, and a re-login without answer goes out again.
    void retry();

    LinkState state() const { return state_; }
    bool loggedIn() const { return loggedIn_; }
    // The requests not answered yet (oldest first).
    const std::deque<OutboxEntry>& entries() const { return entries_; }

  private:
    World& world() const;
    double now() const;
    double realNow() const;
    bool mayLeave(const OutboxEntry& entry) const;
    void emit(OutboxEntry& entry);
    void save();
    void forget(std::deque<OutboxEntry>::iterator it);
    void relogin();
    void loginAccepted(const Json& data);
    void requeueSent();

    ServerController& link_;
    std::deque<OutboxEntry> entries_;
    std::uint64_t nextSeq_ = 1;
    LinkState state_ = LinkState::fresh;
    bool loggedIn_ = false;
    std::string account_;  // the account the connection is logged in as
    // The login to send again after a reconnect (event and request), from the last login
    // the server accepted; and the one sent and not answered yet.
    std::optional<std::pair<std::string, Json>> loginForm_, pendingLoginForm_;
    double reloginAgainAt_ = 0;  // game time at which a re-login refused for a passing reason
                                 // goes again (0: none waiting)
};

}  // namespace kw::net
