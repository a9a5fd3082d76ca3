/*
 * Pairs searching players, runs their question rounds against the server's clock and pays out the
 * scores. Request methods, tick and the connection hooks lock mutex_, change the maps of rooms,
 * queue, bots and invitations, and collect what has to go out in an Effects; flush then pays and
 * sends with the lock released. Helpers other than flush that take an Effects expect mutex_ to be
 * held, while flush takes it itself. With net_ set, a seat may belong to a player on another node,
 * whose requests and messages travel as mail through onMail. A finished room is only marked over,
 * and sweep removes it later.
 */
#include "server/src/match/match_service.hpp"

#include "server/src/log.hpp"
#include "server/src/random_id.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace kw::server {
namespace {

using nlohmann::json;
constexpr int kCoin = 50;               // one right answer
constexpr double kResultSeconds = 600;  // a finished match's result is sent again this long

// The clients drop U+FFFD from every question text before they compare; so does the server.
std::string clean(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // U+FFFD is the bytes EF BF BD in UTF-8. The casts are needed because char may be signed,
        // and 0xEF would then never compare equal. The length test keeps the lookahead inside the
        // string, so a sequence cut off at the end is kept.
        if (i + 2 < text.size() && static_cast<unsigned char>(text[i]) == 0xEF &&
            static_cast<unsigned char>(text[i + 1]) == 0xBF &&
            static_cast<unsigned char>(text[i + 2]) == 0xBD) {
            // Two here and one from the loop's own step pass over the three bytes.
            i += 2;
            continue;
        }
        out.push_back(text[i]);
    }
    return out;
}

// Turns a fractional setting such as 2.5 seconds into the clock's own ticks, so that sums with a
// Time below stay a Time.
MatchService::Clock::duration seconds(double s) {
    return std::chrono::duration_cast<MatchService::Clock::duration>(
        std::chrono::duration<double>(s));
}

}  // namespace

// The catalogue and the public base are functions, asked again at each use, so a new catalogue is
// picked up by the next match without a restart. The seed fixes the order of the question
// shuffles: the same seed and the same calls give the same picks.
MatchService::MatchService(MatchSettings settings,
                           std::function<std::shared_ptr<const Catalogue>()> catalogue,
                           std::function<std::string()> publicBase, Payer pay, std::uint64_t seed)
    : settings_(settings),
      catalogue_(std::move(catalogue)),
      publicBase_(std::move(publicBase)),
      pay_(std::move(pay)),
      random_(seed) {}

// ---- Numbers, names and texts ----

std::string MatchService::newRoomName() {
    // The name is also part of the payment key built in flush, so it has to be unique over time
    // and across nodes, not just among the rooms now open.
    return "room-" + randomId128();
}

// Needs mutex_ held. The numbers of an account rise strictly even if the wall clock steps back:
// with a last number of 1000 and a clock at 990, the next is 1001.
std::int64_t MatchService::nextSeq(const std::string& account) {
    // Above anything this or an earlier run of the server sent: microseconds of the wall
    // clock, and one more than the last when two come in the same microsecond.
    const auto wall = std::chrono::duration_cast<std::chrono::microseconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count();
    // An account seen for the first time gets 0 here, so the clock's value wins below.
    auto& last = seq_[account];
    last = std::max<std::int64_t>(last + 1, wall);
    return last;
}

// The payload comes by value, so the caller's json stays unnumbered and can be stamped again for
// the other player with a number from that player's own series.
json MatchService::stamp(const std::string& account, json payload) {
    payload["seq"] = nextSeq(account);
    return payload;
}

// Records the message before looking at the connection, so a player who is away misses nothing:
// rejoin and resume replay from this history. The number is given once, here, and a replay carries
// the same one. sent and events are parallel lists and must grow together.
void MatchService::sendSeat(Effects& fx, Seat& seat, const std::string& event, json payload) {
    payload = stamp(seat.player.account, std::move(payload));
    seat.sent.push_back(payload);
    seat.events.push_back(event);
    if (seat.connected) deliver(fx, seat, event, payload);
}

// Sends a message that is stamped already and does not record it, so replays leave the history as
// it is. An empty node marks a player of this node; for others the message is wrapped as "emit"
// mail, which onMail unwraps there.
void MatchService::deliver(Effects& fx, const Seat& seat, const std::string& event,
                           const json& payload) {
    if (seat.node.empty())
        fx.emits.push_back({seat.player.account, event, payload});
    else
        fx.mails.push_back({seat.node,
                            {{"kind", "emit"},
                             {"account", seat.player.account},
                             {"event", event},
                             {"payload", payload}}});
}

// Hands a player's request to the node that holds the room and tells whether it did; false means
// the caller deals with the account here. The "joined" mail fills remoteRooms_. "from" tells the
// home node where to mail a game-over reply. A room name the client gave is passed on unchanged,
// so the home node can check it; otherwise the known one is filled in.
bool MatchService::forward(Effects& fx, const std::string& account, json request) {
    auto it = remoteRooms_.find(account);
    if (it == remoteRooms_.end() || !net_) return false;
    request["kind"] = "request";
    request["account"] = account;
    request["from"] = net_->node();
    if (!request.contains("roomname")) request["roomname"] = it->second.room;
    fx.mails.push_back({it->second.home, std::move(request)});
    return true;
}

// The form in which a player waits in the database queue, perhaps to be read by another node, so
// its keys must stay the same as those playerFrom reads.
json MatchService::playerJson(const MatchPlayer& p) {
    return {{"account", p.account}, {"name", p.name},   {"profilepic", p.profilepic},
            {"ringpic", p.ringpic}, {"ltype", p.ltype}, {"language", p.language},
            {"level", p.level}};
}

// Missing keys fall back to defaults, but a key that is present with the wrong type makes value
// throw.
MatchPlayer MatchService::playerFrom(const json& j) {
    MatchPlayer p;
    p.account = j.value("account", "");
    p.name = j.value("name", "");
    p.profilepic = j.value("profilepic", "");
    p.ringpic = j.value("ringpic", "");
    p.ltype = j.value("ltype", "");
    p.language = j.value("language", "english");
    // The type of the default decides the type that is read: a plain 1 would read the level as
    // int.
    p.level = j.value("level", std::int64_t{1});
    return p;
}

// For messages that belong to no room's history. They go to a session of this node and are not
// kept, so a player without a connection at the time of flush does not get them later.
void MatchService::sendPlain(Effects& fx, const std::string& account, const std::string& event,
                             json payload) {
    fx.emits.push_back({account, event, stamp(account, std::move(payload))});
}

// The level is text here, while the game-over data built in finishRoom carries it as a number.
json MatchService::userJson(const MatchPlayer& p) const {
    return {
        {"_id", p.account},     {"userid", p.account},        {"name", p.name},
        {"ringpic", p.ringpic}, {"profilepic", p.profilepic}, {"level", std::to_string(p.level)},
        {"ltype", p.ltype}};
}

json MatchService::questionsJson(const std::vector<Question>& questions) const {
    // Read once, so all questions of one message share the same base. Only questions whose type is
    // not "text" use it: their que is an address that has to be made absolute.
    const std::string base = publicBase_ ? publicBase_() : std::string();
    json out = json::array();
    for (const Question& q : questions)
        out.push_back({{"type", q.type},
                       {"que", q.type == "text" ? q.que : absoluteUrl(base, q.que)},
                       {"options1", q.options[0]},
                       {"options2", q.options[1]},
                       {"options3", q.options[2]},
                       {"options4", q.options[3]},
                       {"ans", q.ans}});
    return out;
}

// ---- Questions ----

std::vector<std::size_t> MatchService::pick(const std::string& language) {
    // Holding the shared pointer for the whole call keeps the pools alive if the catalogue is
    // replaced meanwhile.
    const auto catalogue = catalogue_();
    // Starts from the pool of the language, or the English one, and shrinks to the smallest pool,
    // so that a picked index exists in each language: pools of 200 and 180 questions give indexes
    // 0 to 179. With neither pool present it stays 0 and nothing is picked.
    std::size_t size = 0;
    const auto& pools = catalogue->matchPool;
    auto pool = pools.find(language);
    if (pool == pools.end()) pool = pools.find("english");
    if (pool != pools.end()) size = pool->second.size();
    // The pools of the languages are parallel: the same index is the same question.
    for (const auto& [name, questions] : pools) size = std::min(size, questions.size());
    // Shuffling the indexes and keeping the first few means no index comes twice in a match. A
    // pool smaller than the configured number simply gives a shorter match.
    std::vector<std::size_t> all(size);
    std::iota(all.begin(), all.end(), std::size_t{0});
    std::shuffle(all.begin(), all.end(), random_);
    all.resize(std::min<std::size_t>(all.size(), static_cast<std::size_t>(settings_.questions)));
    return all;
}

// Turns picked indexes into questions of one language. Both seats are drawn from the same picks,
// so two players with different languages get the same questions in the same order.
std::vector<Question> MatchService::draw(const std::string& language,
                                         const std::vector<std::size_t>& picks) {
    const auto catalogue = catalogue_();
    const auto& pools = catalogue->matchPool;
    auto pool = pools.find(language);
    if (pool == pools.end()) pool = pools.find("english");
    std::vector<Question> out;
    if (pool == pools.end()) return out;
    // The catalogue is fetched anew here and may have changed since pick, so an index past the end
    // is dropped and the list gets shorter; advance allows for that.
    for (std::size_t i : picks)
        if (i < pool->second.size()) out.push_back(pool->second[i]);
    return out;
}

// ---- Opening ----

void MatchService::openRoom(Effects& fx, const MatchPlayer& a, const MatchPlayer& b, Time now,
                            const std::string& name, const std::string& nodeOfA,
                            const std::string& nodeOfB) {
    Room room;
    // A name is passed in when an invitation has already told it to both clients; otherwise the
    // room gets a new one.
    room.name = name.empty() ? newRoomName() : name;
    // Picked once for the room and not per seat, or the players would be asked different
    // questions.
    const auto picks = pick(a.language);
    room.seats[0].player = a;
    room.seats[1].player = b;
    // A player of this very node keeps an empty node name, since deliver and flush tell local from
    // remote by that alone.
    if (net_ && !nodeOfA.empty() && nodeOfA != net_->node()) room.seats[0].node = nodeOfA;
    if (net_ && !nodeOfB.empty() && nodeOfB != net_->node()) room.seats[1].node = nodeOfB;
    // The first question also gets the opening lead: with a lead of 5, a question time of 10 and a
    // grace of 2 seconds, it runs out 17 seconds from now.
    room.deadline = now + seconds(settings_.leadSeconds + settings_.questionSeconds +
                                  settings_.answerGraceSeconds);
    const json users = json::array({userJson(a), userJson(b)});
    for (Seat& seat : room.seats) {
        seat.questions = draw(seat.player.language, picks);
        roomOf_[seat.player.account] = room.name;
        // A result kept from the last match would otherwise be sent again by attach in the middle
        // of this one.
        results_.erase(seat.player.account);
    }
    // The room is moved into the map before anything is sent, because sendSeat writes the history
    // into the seat it is given, and that has to be the stored one.
    auto& stored = rooms_[room.name] = std::move(room);
    // This mail is queued ahead of the first message to the seat. It fills remoteRooms_ on the
    // player's node, and until that is done forward cannot route the player's answers to this
    // room.
    for (const Seat& seat : stored.seats)
        if (!seat.node.empty())
            fx.mails.push_back({seat.node,
                                {{"kind", "joined"},
                                 {"account", seat.player.account},
                                 {"room", stored.name},
                                 {"home", net_->node()}}});
    for (Seat& seat : stored.seats)
        sendSeat(fx, seat, "resRandomConnect",
                 {{"status", true},
                  {"msg", "Opponent found"},
                  {"listData",
                   {{"_id", stored.name},
                    {"roomname", stored.name},
                    {"isPlay", true},
                    {"language", seat.player.language},
                    {"user", users}}},
                  {"dailyquestionbank", questionsJson(seat.questions)},
                  {"isBot", false}});
    Log::info("match opened",
              {{"room", stored.name}, {"players", json::array({a.account, b.account})}});
}

// A bot match has no entry in rooms_ and no clock per question. The client gets the questions,
// plays alone and claims its coins through gameOver, which limits the claim by the time since
// opened.
void MatchService::openBot(Effects& fx, const MatchPlayer& p, Time now) {
    BotRoom bot;
    bot.name = newRoomName();
    bot.player = p;
    bot.questions = draw(p.language, pick(p.language));
    bot.opened = now;
    // The time for a whole match at full length plus a minute to spare. With a lead of 5 seconds
    // and 10 questions of 10 + 2 + 3 seconds, that is 5 + 150 + 60 = 215 seconds.
    bot.expires = now + seconds(settings_.leadSeconds +
                                settings_.questions *
                                    (settings_.questionSeconds + settings_.answerGraceSeconds +
                                     settings_.nextLeadSeconds) +
                                60);
    results_.erase(p.account);
    sendPlain(fx, p.account, "resRandomConnect",
              {{"status", true},
               {"msg", "Playing a bot"},
               {"listData",
                {{"_id", bot.name},
                 {"roomname", bot.name},
                 {"isPlay", true},
                 {"language", p.language},
                 {"user", json::array({userJson(p)})}}},
               {"dailyquestionbank", questionsJson(bot.questions)},
               {"isBot", true}});
    Log::info("bot match opened", {{"room", bot.name}, {"account", p.account}});
    // Stored last, since the message and the log line above still read bot. An older bot match of
    // the account is replaced.
    bots_[p.account] = std::move(bot);
}

// A player is in one search or match at a time: a new one ends the old (a match left is lost).
void MatchService::closeSearchAndMatch(Effects& fx, const std::string& account, Time) {
    queue_.erase(std::remove_if(queue_.begin(), queue_.end(),
                                [&](const Waiting& w) { return w.player.account == account; }),
                 queue_.end());
    // forfeit ends in finishRoom, which erases this very entry of roomOf_, so the iterator must
    // not be used after the call. The room stays in rooms_ until sweep.
    if (auto it = roomOf_.find(account); it != roomOf_.end()) {
        auto room = rooms_.find(it->second);
        if (room != rooms_.end() && !room->second.over)
            forfeit(fx, room->second, room->second.seats[0].player.account == account ? 0 : 1);
    }
    // A bot match marked paid is being settled by gameOver, which removes it itself once flush is
    // done.
    if (auto bot = bots_.find(account); bot != bots_.end() && !bot->second.paid) bots_.erase(bot);
}

// A player who is only searching does not count as busy and can still invite or be invited. A bot
// match stops counting as soon as it is paid or past its time, even before its entry is removed.
bool MatchService::busy(const std::string& account, Time now) const {
    if (auto it = roomOf_.find(account); it != roomOf_.end()) {
        auto room = rooms_.find(it->second);
        if (room != rooms_.end() && !room->second.over) return true;
    }
    auto bot = bots_.find(account);
    return bot != bots_.end() && !bot->second.paid && now < bot->second.expires;
}

// ---- The match ----

void MatchService::advance(Effects& fx, Room& room, Time now) {
    // Waits for both seats, so score and tick can call this after each change. tick marks those
    // who ran out of time as answered to get past this line.
    if (!(room.seats[0].answered && room.seats[1].answered)) return;
    // draw may have dropped an index for one language, so the shorter list sets the length of the
    // match.
    const int total =
        static_cast<int>(std::min(room.seats[0].questions.size(), room.seats[1].questions.size()));
    // qno counts from 0: in a match of 10 questions the last is 9, and 9 + 1 >= 10 ends it. The
    // winner is then a seat number, or -1 when the scores are equal.
    if (room.qno + 1 >= total) {
        const int a = room.seats[0].score, b = room.seats[1].score;
        finishRoom(fx, room, a == b ? -1 : (a > b ? 0 : 1));
        return;
    }
    ++room.qno;
    // Has to go with the step of qno, because score takes an answered seat to mean that the
    // current question is settled.
    for (Seat& seat : room.seats) seat.answered = false;
    room.deadline = now + seconds(settings_.nextLeadSeconds + settings_.questionSeconds +
                                  settings_.answerGraceSeconds);
}

// The player who stays wins whatever the scores are. The notice is stamped here and the game-over
// message only in flush, so the client gets them in that order. 1 - leaver turns seat 0 into 1 and
// 1 into 0.
void MatchService::forfeit(Effects& fx, Room& room, int leaver) {
    Seat& other = room.seats[1 - leaver];
    sendSeat(fx, other, "resDisconnectUser",
             {{"status", true},
              {"msg", "Your opponent left"},
              {"roomname", room.name},
              {"userid", room.seats[leaver].player.account}});
    Log::info("match left", {{"room", room.name}, {"account", room.seats[leaver].player.account}});
    finishRoom(fx, room, 1 - leaver, leaver);
}

// Marks the room over and queues the payout; the payment itself happens in flush, outside the
// lock. The room is not erased here because callers still hold references to it or are looping
// over rooms_.
void MatchService::finishRoom(Effects& fx, Room& room, int winner, int leaver) {
    room.over = true;
    Finish finish;
    finish.room = room.name;
    for (int i = 0; i < 2; ++i) {
        const Seat& self = room.seats[i];
        const Seat& other = room.seats[1 - i];
        Finish::Side side;
        side.account = self.player.account;
        side.node = self.node;
        // Whoever left gets nothing, whatever the score. Otherwise each player is paid the own
        // score, so the loser of a match played to its end is paid too.
        side.pay = i == leaver ? 0 : self.score;
        // Written from the receiving player's side: userid, coin and level are the opponent's, and
        // the fields beginning with "friend" are the player's own.
        side.data = {{"userid", other.player.account},
                     {"coin", other.score},
                     {"level", other.player.level},
                     {"winuserid", winner < 0 ? std::string() : room.seats[winner].player.account},
                     {"frienduserid", self.player.account},
                     {"friendcoin", self.score},
                     {"friendlevel", self.player.level},
                     {"isDrawGame", winner < 0}};
        finish.sides.push_back(std::move(side));
        // Frees the account for another match: busy and score no longer find this room through it.
        roomOf_.erase(self.player.account);
    }
    Log::info("match over",
              {{"room", room.name},
               {"winner", winner < 0 ? std::string() : room.seats[winner].player.account},
               {"scores", json::array({room.seats[0].score, room.seats[1].score})}});
    fx.finishes.push_back(std::move(finish));
}

// The place where ended rooms leave the map. Run it only after loops over rooms_ and after the
// last use of a Room reference, as it may destroy the room that was just finished.
void MatchService::sweep() {
    for (auto it = rooms_.begin(); it != rooms_.end();) {
        if (it->second.over)
            it = rooms_.erase(it);
        else
            ++it;
    }
}

// ---- Sending ----

void MatchService::flush(Effects& fx, Time now) {
    // Finishes come first because each adds its game-over message to the emits or mails sent
    // further down. pay_ runs without the lock, so a slow payment does not hold up other requests.
    for (Finish& finish : fx.finishes) {
        for (Finish::Side& side : finish.sides) {
            // The key names one player's payout in one room. If paying throws, the result still
            // goes out, only without "usercoin", and the other player's turn still comes.
            try {
                side.data["usercoin"] =
                    pay_(side.account, side.pay, "match/" + finish.room + "/" + side.account);
            } catch (const std::exception& e) {
                Log::error("match payout failed",
                           {{"room", finish.room}, {"account", side.account}, {"error", e.what()}});
            }
            // Held to the end of this side's turn, for stamp and results_, and released before the
            // next payment.
            std::lock_guard lock(mutex_);
            json message = stamp(side.account, {{"status", true}, {"gameovedata", side.data}});
            // Kept before it is sent, so that a player who is away now gets it from attach or
            // resume, and gameOver can repeat it. The message is copied here, since the lines
            // below move it away.
            results_[side.account] = {finish.room, message, now};
            if (side.node.empty())
                fx.emits.push_back({side.account, "resRandomGameOver", std::move(message)});
            else
                fx.mails.push_back({side.node,
                                    {{"kind", "emit"},
                                     {"account", side.account},
                                     {"event", "resRandomGameOver"},
                                     {"payload", std::move(message)}}});
        }
    }
    // Sessions are looked up under the lock but written to without it. The shared pointers keep
    // them alive in between. The Emit pointers point into fx.emits, which must not grow until the
    // loop over out is done.
    std::vector<std::pair<std::shared_ptr<Session>, const Emit*>> out;
    {
        std::lock_guard lock(mutex_);
        for (const Emit& e : fx.emits) {
            auto it = sessions_.find(e.account);
            if (it == sessions_.end()) continue;
            // sessions_ does not own its sessions; one that is gone already gives no pointer, and
            // its message is skipped.
            if (auto s = it->second.lock()) out.emplace_back(std::move(s), &e);
        }
    }
    for (auto& [session, e] : out) session->emit(e->event, e->payload);
    for (const auto& [node, mail] : fx.mails) {
        // A mail that fails is logged and left out, so the rest still go and the caller's request
        // does not fail.
        try {
            if (net_) net_->send(node, mail);
        } catch (const std::exception& e) {
            Log::error("match mail not sent", {{"node", node}, {"error", e.what()}});
        }
    }
}

// ---- Connections ----

void MatchService::attach(const std::string& account, const std::shared_ptr<Session>& session,
                          Time now) {
    Effects fx;
    {
        std::lock_guard lock(mutex_);
        // The newest connection takes over the account. detach relies on this to recognise the
        // late close of an older one.
        sessions_[account] = session;
        // rejoin serves a room on this node and forward a room on another; each does nothing if
        // the account has no such room. A kept result goes out with its first number, so the
        // client can tell it from a new one.
        rejoin(fx, account, now);
        forward(fx, account, {{"op", "attach"}});
        if (auto r = results_.find(account); r != results_.end())
            fx.emits.push_back({account, "resRandomGameOver", r->second.message});
    }
    flush(fx, now);
}

void MatchService::rejoin(Effects& fx, const std::string& account, Time now) {
    auto it = roomOf_.find(account);
    if (it == roomOf_.end()) return;
    auto room = rooms_.find(it->second);
    if (room == rooms_.end() || room->second.over) return;
    // roomOf_ leads only a room's own two accounts here, so whoever is not in seat 0 sits in seat
    // 1.
    Seat& seat = room->second.seats[room->second.seats[0].player.account == account ? 0 : 1];
    // A seat never marked lost needs no replay, and past the grace period the match is left for
    // tick to end. With a grace of 20 seconds, a player gone at 100 is taken back at 119 but not
    // at 120, the moment from which tick counts the seat as gone.
    if (seat.connected || now >= seat.leftAt + seconds(settings_.reconnectGraceSeconds)) return;
    seat.connected = true;
    // Everything again; the client takes in what its numbers show it missed.
    for (std::size_t i = 0; i < seat.sent.size(); ++i)
        deliver(fx, seat, seat.events[i], seat.sent[i]);
    Log::info("match rejoined", {{"room", room->second.name}, {"account", account}});
}

// The seat of an account in a room of this node whose connection is gone.
void MatchService::detach(const Session& session, Time now) {
    const auto account = session.account();
    if (!account) return;
    Effects fx;
    {
        std::lock_guard lock(mutex_);
        auto it = sessions_.find(*account);
        if (it == sessions_.end()) return;
        // If a newer connection has the account by now, the close of the old one must neither end
        // the search nor mark the seat as lost.
        if (auto current = it->second.lock(); current && current.get() != &session) return;
        sessions_.erase(it);
        queue_.erase(std::remove_if(queue_.begin(), queue_.end(),
                                    [&](const Waiting& w) { return w.player.account == *account; }),
                     queue_.end());
        // Tells the home node of a remote room; lose does the same for a room here. At most the
        // one that finds a room has an effect.
        forward(fx, *account, {{"op", "detach"}});
        lose(*account, now);
    }
    // Done after the lock is released, so the database does not hold up other requests. A failure
    // is only logged, and flush still runs.
    if (net_) {
        try {
            net_->dequeue(*account);
        } catch (const std::exception& e) {
            Log::warn("match search not removed", {{"account", *account}, {"error", e.what()}});
        }
    }
    flush(fx, now);
}

// Only notes the loss and its time; tick decides from leftAt when the match is given up. Until
// then sendSeat goes on recording messages for the seat without sending them.
void MatchService::lose(const std::string& account, Time now) {
    auto r = roomOf_.find(account);
    if (r == roomOf_.end()) return;
    auto room = rooms_.find(r->second);
    if (room == rooms_.end()) return;
    Seat& seat = room->second.seats[room->second.seats[0].player.account == account ? 0 : 1];
    seat.connected = false;
    seat.leftAt = now;
    Log::info("match connection lost", {{"room", room->second.name}, {"account", account}});
}

// An entry may outlast its session, so being listed is not enough: the session must still exist
// and not be closed.
bool MatchService::online(const std::string& account) const {
    std::lock_guard lock(mutex_);
    auto it = sessions_.find(account);
    if (it == sessions_.end()) return false;
    auto s = it->second.lock();
    return s && !s->closed();
}

// ---- Requests ----

MatchService::Answer MatchService::connect(const MatchPlayer& player, Time now) {
    Effects fx;
    Answer answer;
    if (net_) {
        // The search goes through the database's queue, whoever's node takes it.
        {
            // What the account had before is ended in a locked block of its own, because flush
            // needs the lock released before it can pay and send.
            std::lock_guard lock(mutex_);
            closeSearchAndMatch(fx, player.account, now);
            // The other node ends the match when the mail arrives. The entry goes at once, so that
            // later requests are not forwarded to a match the player has left.
            if (forward(fx, player.account, {{"op", "leave"}})) remoteRooms_.erase(player.account);
            results_.erase(player.account);
        }
        flush(fx, now);
        // Without this reset the second flush would pay and send the same effects again.
        fx = Effects{};
        // Drops the player's old row first, so none is left behind when a partner is found at once
        // and the player never enqueues.
        net_->dequeue(player.account);
        // Taking a partner removes its row, so from here on this variable is the only trace of
        // that player, who has to end up in a room or back in the queue.
        auto partner = net_->takePartner(player.language, player.account);
        std::lock_guard lock(mutex_);
        if (partner && rooms_.size() < settings_.maxRooms) {
            openRoom(fx, playerFrom(partner->second), player, now, {}, partner->first);
        } else if (partner) {
            // No room may be opened now. The partner did nothing to lose the place in the search
            // and goes back, while the caller is refused and not queued.
            net_->enqueue(partner->second.value("account", ""), player.language, partner->second);
            answer.refusal = Refusal{"match_queue_full", "too many matches are running"};
        } else if (net_->waiting() >= settings_.maxWaiting) {
            answer.refusal = Refusal{"match_queue_full", "too many players are searching"};
        } else {
            net_->enqueue(player.account, player.language, playerJson(player));
        }
    } else {
        std::lock_guard lock(mutex_);
        closeSearchAndMatch(fx, player.account, now);
        results_.erase(player.account);
        // The queue is in order of arrival, so the first with the right language has waited
        // longest. closeSearchAndMatch has removed the caller's own entry, so no player is paired
        // with themselves.
        auto partner = std::find_if(queue_.begin(), queue_.end(), [&](const Waiting& w) {
            return w.player.language == player.language;
        });
        if (partner != queue_.end() && rooms_.size() < settings_.maxRooms) {
            // Copied first, because the erase destroys the entry that partner points to.
            const MatchPlayer other = partner->player;
            queue_.erase(partner);
            openRoom(fx, other, player, now);
        } else if (queue_.size() >= settings_.maxWaiting) {
            answer.refusal = Refusal{"match_queue_full", "too many players are searching"};
        } else {
            // Also reached when a partner is waiting but maxRooms is used up: both then wait, and
            // tick gives each a bot once the wait window has passed and a bot room is free.
            queue_.push_back({player, now});
        }
        sweep();
    }
    flush(fx, now);
    return answer;
}

MatchService::Answer MatchService::score(const std::string& account, const std::string& roomname,
                                         int qno, const std::string& text, Time now) {
    Effects fx;
    Answer answer;
    {
        std::lock_guard lock(mutex_);
        // For a room on another node the answer returned here is empty: that node judges the text,
        // sends the score by mail and logs a refusal.
        if (forward(fx, account,
                    {{"op", "score"}, {"roomname", roomname}, {"qno", qno}, {"answer", text}})) {
        } else {
            auto it = roomOf_.find(account);
            auto room = it == roomOf_.end() ? rooms_.end() : rooms_.find(it->second);
            // The name has to match as well, so a late answer from an earlier match is not counted
            // in the present one.
            if (room == rooms_.end() || room->first != roomname || room->second.over) {
                answer.refusal = Refusal{"not_in_room", "the player is not in that room's match"};
                return answer;
            }
            Room& r = room->second;
            // A number ahead of the match is refused, but one behind is accepted without effect
            // below, since the clock may have moved on while the answer was on its way.
            if (qno > r.qno) {
                answer.refusal = Refusal{"wrong_question", "the match is not on that question yet"};
                return answer;
            }
            const int side = r.seats[0].player.account == account ? 0 : 1;
            Seat& seat = r.seats[side];
            // An earlier question or one answered already (the clock ran out after the answer):
            // nothing changes.
            if (qno < r.qno || seat.answered) return answer;
            // Each seat is judged by its own list, as the right answer is in that player's
            // language.
            const std::string& right = seat.questions[static_cast<std::size_t>(r.qno)].ans;
            // An empty text counts as wrong before anything is compared. Both texts are cleaned,
            // so a character the client dropped does not cost the point.
            const bool isans = !text.empty() && clean(text) == clean(right);
            seat.answered = true;
            if (isans) seat.score += kCoin;
            // Worked out before advance, which clears the flags and steps qno, because the message
            // describes the question just answered. On qno 9 of 10, the second answer makes both
            // and last true: isGameOver is sent and newQuestion is not.
            const bool both = r.seats[0].answered && r.seats[1].answered;
            const bool last = r.qno + 1 >= static_cast<int>(std::min(r.seats[0].questions.size(),
                                                                     r.seats[1].questions.size()));
            const json score = {{"status", true},
                                {"msg", "Score"},
                                {"score",
                                 {{"userid", account},
                                  {"playcoin", seat.score},
                                  {"isans", isans},
                                  {"newQuestion", both && !last},
                                  {"isGameOver", both && last},
                                  {"qno", r.qno}}}};
            for (Seat& s : r.seats) sendSeat(fx, s, "resRandomScore", score);
            // After the score messages, so that they are numbered ahead of the game-over message.
            // sweep may then destroy the room, so r and seat must not be used past it.
            advance(fx, r, now);
            sweep();
        }
    }
    flush(fx, now);
    return answer;
}

MatchService::Answer MatchService::gameOver(const std::string& account, const std::string& roomname,
                                            std::int64_t coin, bool isBot, Time now) {
    Effects fx;
    Answer answer;
    {
        std::lock_guard lock(mutex_);
        // The room name is compared so that a result from an earlier match does not answer for
        // this one.
        if (auto r = results_.find(account); r != results_.end() && r->second.room == roomname) {
            // Paid already: the same answer again (a resend after a dropped connection).
            answer.reply = r->second.message;
            return answer;
        }
        if (!isBot && forward(fx, account, {{"op", "gameover"}, {"roomname", roomname}})) {
            // The room's node answers.
        } else if (!isBot) {
            // The server alone ends a match between two players, in advance, forfeit or tick, so
            // the coins claimed for one are not looked at. The two reasons tell a running match
            // from an unknown one.
            answer.refusal =
                roomOf_.count(account)
                    ? Refusal{"match_running", "the server ends a match between two players"}
                    : Refusal{"no_match", "no such match of the player"};
            return answer;
        }
        if (isBot) {
            auto bot = bots_.find(account);
            if (bot == bots_.end() || bot->second.name != roomname) {
                answer.refusal = Refusal{"no_match", "no such bot match of the player"};
                return answer;
            }
            // The lock is open while flush pays, so a second claim can arrive in that time; the
            // mark set below turns it away.
            if (bot->second.paid) {
                answer.refusal = Refusal{"already_paid", "the bot match is being paid"};
                return answer;
            }
            if (now > bot->second.expires) {
                bots_.erase(bot);
                answer.refusal = Refusal{"match_over", "the bot match ran out of time"};
                return answer;
            }
            BotRoom& b = bot->second;
            b.paid = true;
            // The questions the match can have played by now, each at least minQuestionSeconds.
            const int total = static_cast<int>(b.questions.size());
            int played = total;
            // At zero or below the time limit is off and all questions count as played.
            if (settings_.minQuestionSeconds > 0) {
                const double elapsed = std::chrono::duration<double>(now - b.opened).count();
                // With a minimum of 2 seconds, 7 seconds give floor(3.5) = 3 questions. The 1e-9
                // keeps a quotient that rounding left just under a whole number from losing one.
                // The clamp holds the count between 0 and the number of questions.
                played = std::clamp(
                    static_cast<int>(std::floor(elapsed / settings_.minQuestionSeconds + 1e-9)), 0,
                    total);
            }
            // The smaller of claim and limit, rounded down to whole right answers by the integer
            // division. A claim of 230 with 3 questions played gives min(230, 150) = 150; with 10
            // played it gives 230 / 50 * 50 = 200.
            const std::int64_t pay =
                std::min<std::int64_t>(coin, std::int64_t{kCoin} * played) / kCoin * kCoin;
            if (pay != coin)
                Log::info("bot match claim capped", {{"room", b.name},
                                                     {"account", account},
                                                     {"claimed", coin},
                                                     {"paid", pay},
                                                     {"questions_played", played}});
            Finish finish;
            finish.room = b.name;
            // One side only, as there is no second player to pay. The coins shown are the amount
            // granted, not the amount claimed.
            finish.sides.push_back({account,
                                    "",
                                    pay,
                                    {{"userid", ""},
                                     {"coin", 0},
                                     {"level", b.player.level},
                                     {"winuserid", ""},
                                     {"frienduserid", account},
                                     {"friendcoin", pay},
                                     {"friendlevel", b.player.level},
                                     {"isDrawGame", false}}});
            fx.finishes.push_back(std::move(finish));
        }
    }
    flush(fx, now);
    {
        // Only now has flush stored the result from which a repeated claim is answered; until then
        // the paid entry had to stay. The name is checked again because the player may have begun
        // another bot match while the lock was open.
        std::lock_guard lock(mutex_);
        if (auto bot = bots_.find(account); bot != bots_.end() && bot->second.name == roomname)
            bots_.erase(bot);
    }
    return answer;
}

MatchService::Answer MatchService::leave(const std::string& account, const std::string& roomname,
                                         Time now) {
    Effects fx;
    {
        std::lock_guard lock(mutex_);
        // An empty room name stands for whatever match the player is in. The mail is made before
        // the erase because forward looks the room up in the same map.
        if (auto remote = remoteRooms_.find(account);
            remote != remoteRooms_.end() && (roomname.empty() || remote->second.room == roomname)) {
            forward(fx, account, {{"op", "leave"}});
            remoteRooms_.erase(remote);
        }
        auto it = roomOf_.find(account);
        // Keeps a late leave for an old room from ending the present match. The count comes first
        // so that bots_[account] does not create an entry.
        const bool current = roomname.empty() || (it != roomOf_.end() && it->second == roomname) ||
                             (bots_.count(account) && bots_[account].name == roomname);
        if (current) closeSearchAndMatch(fx, account, now);
        // An invitation of the player's that is still open goes too.
        if (auto inv = invitations_.find(roomname);
            inv != invitations_.end() && inv->second.inviter.account == account)
            invitations_.erase(inv);
        sweep();
    }
    flush(fx, now);
    // The reply is the same whether or not there was anything to leave, so a repeated leave does
    // no harm.
    return {std::nullopt, json{{"status", true}, {"roomname", roomname}}};
}

MatchService::Answer MatchService::resume(const std::string& account, const std::string& roomname,
                                          std::int64_t seq, Time now) {
    Effects fx;
    bool inRoom = false;
    {
        std::lock_guard lock(mutex_);
        // The home node does the replay when the mail arrives; inRoom is answered at once from
        // what this node knows.
        if (auto remote = remoteRooms_.find(account);
            remote != remoteRooms_.end() && remote->second.room == roomname) {
            forward(fx, account, {{"op", "resume"}, {"seq", seq}});
            inRoom = true;
        }
        if (auto it = roomOf_.find(account); it != roomOf_.end() && it->second == roomname) {
            auto room = rooms_.find(roomname);
            if (room != rooms_.end() && !room->second.over) {
                Seat& seat =
                    room->second.seats[room->second.seats[0].player.account == account ? 0 : 1];
                inRoom = true;
                // No grace check as in rejoin: a room not yet over means tick has not given up the
                // seat.
                seat.connected = true;
                // seq is the last number the client has. With 1001 to 1004 recorded and a seq of
                // 1002, the messages 1003 and 1004 go out again under their old numbers.
                for (std::size_t i = 0; i < seat.sent.size(); ++i)
                    if (seat.sent[i].value("seq", std::int64_t{0}) > seq)
                        deliver(fx, seat, seat.events[i], seat.sent[i]);
            }
        }
        // A match that ended while the player was away is found here, since its roomOf_ entry is
        // gone by then.
        if (auto r = results_.find(account); r != results_.end() && r->second.room == roomname &&
                                             r->second.message.value("seq", std::int64_t{0}) > seq)
            fx.emits.push_back({account, "resRandomGameOver", r->second.message});
    }
    flush(fx, now);
    return {std::nullopt, json{{"status", true}, {"roomname", roomname}, {"inRoom", inRoom}}};
}

MatchService::Answer MatchService::invite(const MatchPlayer& from, const std::string& friendAccount,
                                          const std::string& friendName, Time now) {
    Effects fx;
    Answer answer;
    {
        std::lock_guard lock(mutex_);
        // The times of the player's invitations, oldest first, so clearing from the front leaves
        // just the last 60 seconds. With a limit of 5, a sixth is refused until the oldest is a
        // minute old.
        auto& sent = invitesSent_[from.account];
        while (!sent.empty() && sent.front() + std::chrono::seconds(60) <= now) sent.pop_front();
        if (static_cast<int>(sent.size()) >= settings_.invitationsPerMinute) {
            answer.refusal = Refusal{"invitation_rate", "too many invitations in a minute"};
            return answer;
        }
        if (invitations_.size() >= settings_.maxInvitations) {
            answer.refusal = Refusal{"too_many_invitations", "too many open invitations"};
            return answer;
        }
        if (busy(from.account, now)) {
            answer.refusal = Refusal{"in_match", "the inviting player is in a match"};
            return answer;
        }
        // Counted once the checks on the inviter are passed, so inviting a friend who is offline
        // or playing uses up the allowance too, while a refused attempt does not.
        sent.push_back(now);
        // Serves as the reply for an absent friend and, with status, msg and roomname replaced, as
        // the invitation itself.
        const json receipt = {{"status", false},         {"msg", "Your friend is not online"},
                              {"roomname", ""},          {"userid", from.account},
                              {"name", from.name},       {"profilepic", from.profilepic},
                              {"ringpic", from.ringpic}, {"frienduserid", friendAccount},
                              {"friendname", friendName}};
        auto s = sessions_.find(friendAccount);
        const bool online = s != sessions_.end() && s->second.lock() && !s->second.lock()->closed();
        if (!online) {
            answer.reply = stamp(from.account, receipt);
            return answer;
        }
        if (busy(friendAccount, now)) {
            sendPlain(fx, from.account, "resDeclineRoom",
                      {{"status", true},
                       {"msg", "Your friend is playing"},
                       {"roomname", ""},
                       {"reason", "busy"},
                       {"frienduserid", friendAccount},
                       {"name", friendName}});
        } else {
            // One open invitation per player: a new one replaces the last.
            for (auto it = invitations_.begin(); it != invitations_.end();)
                it = it->second.inviter.account == from.account ? invitations_.erase(it)
                                                                : std::next(it);
            // Waiting for the friend ends the player's search.
            queue_.erase(
                std::remove_if(queue_.begin(), queue_.end(),
                               [&](const Waiting& w) { return w.player.account == from.account; }),
                queue_.end());
            // Only a name is set aside here. No room exists or counts towards maxRooms until
            // roomConnect opens one under this name.
            Invitation inv{newRoomName(), from, friendAccount, friendName,
                           now + seconds(settings_.invitationSeconds)};
            json message = receipt;
            message["status"] = true;
            message["msg"] = "Invitation";
            message["roomname"] = inv.room;
            // Both players get the same content, each stamped with a number from their own series.
            sendPlain(fx, friendAccount, "resPlayInvitation", message);
            sendPlain(fx, from.account, "resPlayInvitation", message);
            invitations_[inv.room] = std::move(inv);
        }
    }
    flush(fx, now);
    return answer;
}

MatchService::Answer MatchService::roomConnect(const MatchPlayer& self, const std::string& inviter,
                                               const std::string& roomname, const std::string& type,
                                               Time now) {
    Effects fx;
    Answer answer;
    if (type != "accept" && type != "decline") {
        answer.refusal = Refusal{"invalid", "type must be accept or decline"};
        return answer;
    }
    {
        std::lock_guard lock(mutex_);
        auto it = invitations_.find(roomname);
        const json gone = {{"status", false},
                           {"msg", "The invitation is no longer open"},
                           {"roomname", roomname},
                           {"type", type},
                           {"reason", "expired"},
                           {"frienduserid", inviter},
                           {"name", ""}};
        // The room, the invited player and the inviter must all fit, so nobody can answer an
        // invitation meant for someone else. The reply is the same for a wrong one and for one
        // that expired or was replaced.
        if (it == invitations_.end() || it->second.invited != self.account ||
            it->second.inviter.account != inviter) {
            answer.reply = stamp(self.account, gone);
            return answer;
        }
        // Copied because the inviter is still needed below. It is erased whatever the answer is,
        // so an invitation can be answered only once, even when no room can be opened.
        Invitation inv = it->second;
        invitations_.erase(it);
        const json toInviter = {{"status", true},
                                {"msg", ""},
                                {"roomname", roomname},
                                {"frienduserid", self.account},
                                {"name", self.name}};
        if (type == "decline") {
            json declined = toInviter;
            declined["reason"] = "declined";
            declined["msg"] = "Your friend declined";
            sendPlain(fx, inviter, "resDeclineRoom", declined);
            answer.reply = stamp(self.account, {{"status", true},
                                                {"msg", "Declined"},
                                                {"roomname", roomname},
                                                {"type", "decline"},
                                                {"frienduserid", inviter},
                                                {"name", inv.inviter.name}});
        } else if (busy(inviter, now) || rooms_.size() >= settings_.maxRooms) {
            json g = gone;
            g["reason"] = "busy";
            g["name"] = inv.inviter.name;
            answer.reply = stamp(self.account, g);
        } else {
            // Accepting gives up the player's own search or match, which is lost if still running.
            // The inviter only has to leave the queue, as busy has just ruled out a running match.
            closeSearchAndMatch(fx, self.account, now);
            queue_.erase(
                std::remove_if(queue_.begin(), queue_.end(),
                               [&](const Waiting& w) { return w.player.account == inviter; }),
                queue_.end());
            json accepted = toInviter;
            accepted["msg"] = "Your friend accepted";
            // Both acceptance messages are queued before openRoom, so they carry lower numbers
            // than the message that starts the match and arrive ahead of it.
            sendPlain(fx, inviter, "resAcceptInvitation", accepted);
            sendPlain(fx, self.account, "resRoomConnect",
                      {{"status", true},
                       {"msg", "Accepted"},
                       {"roomname", roomname},
                       {"type", "accept"},
                       {"frienduserid", inviter},
                       {"name", inv.inviter.name}});
            openRoom(fx, inv.inviter, self, now, roomname);
        }
        sweep();
    }
    flush(fx, now);
    return answer;
}

// ---- The clocks ----

void MatchService::tick(Time now) {
    Effects fx;
    std::vector<json> lone;
    std::vector<std::pair<MatchNetwork::Waiting, MatchNetwork::Waiting>> pairs;
    // Pairs are taken before expired searches, so two players who can play each other are not
    // given bots. If the second call throws, the pairs already taken are still opened below.
    if (net_) {
        try {
            pairs = net_->takePairs();
            lone = net_->takeExpired(settings_.waitSeconds);
        } catch (const std::exception& e) {
            Log::warn("match queue not read", {{"error", e.what()}});
        }
    }
    {
        std::lock_guard lock(mutex_);
        // This node becomes the home of the room even if both players are on others; their node
        // names go along so that their messages are mailed.
        for (const auto& [a, b] : pairs)
            openRoom(fx, playerFrom(a.second), playerFrom(b.second), now, {}, a.first, b.first);
        for (const json& p : lone) openBot(fx, playerFrom(p), now);
        // Alone past the wait window: a bot.
        for (auto it = queue_.begin(); it != queue_.end();) {
            // When all bot rooms are in use the player stays in the queue and is tried again at
            // the next tick.
            if (it->since + seconds(settings_.waitSeconds) <= now &&
                bots_.size() < settings_.maxBotRooms) {
                const MatchPlayer player = it->player;
                it = queue_.erase(it);
                openBot(fx, player, now);
            } else {
                ++it;
            }
        }
        // Rooms that end in this loop are only marked, as erasing one here would break the loop;
        // the sweep at the end removes them.
        for (auto& [name, room] : rooms_) {
            if (room.over) continue;
            // Gone past the grace period: the other player wins; both gone: the match ends.
            const auto gone = [&](const Seat& s) {
                return !s.connected && s.leftAt + seconds(settings_.reconnectGraceSeconds) <= now;
            };
            const bool gone0 = gone(room.seats[0]), gone1 = gone(room.seats[1]);
            // finishRoom is not called, so nobody is paid and no result is kept. That is why the
            // roomOf_ entries have to be erased here.
            if (gone0 && gone1) {
                room.over = true;
                for (const Seat& s : room.seats) roomOf_.erase(s.player.account);
                Log::info("match abandoned", {{"room", name}});
                continue;
            }
            if (gone0 || gone1) {
                forfeit(fx, room, gone0 ? 0 : 1);
                continue;
            }
            if (now < room.deadline) continue;
            // The question's time ran out: whoever did not answer missed it.
            const int total = static_cast<int>(
                std::min(room.seats[0].questions.size(), room.seats[1].questions.size()));
            const bool last = room.qno + 1 >= total;
            std::vector<int> missed;
            for (int i = 0; i < 2; ++i)
                if (!room.seats[i].answered) {
                    // Counts the missed question as done, without coins, so that advance moves the
                    // match on.
                    room.seats[i].answered = true;
                    missed.push_back(i);
                }
            // One message per player who missed the question, each sent to both seats: if both
            // missed it, each client gets two.
            for (int i : missed) {
                const json score = {{"status", true},
                                    {"msg", "Time out"},
                                    {"score",
                                     {{"userid", room.seats[i].player.account},
                                      {"playcoin", room.seats[i].score},
                                      {"isans", false},
                                      {"newQuestion", !last},
                                      {"isGameOver", last},
                                      {"qno", room.qno}}}};
                for (Seat& s : room.seats) sendSeat(fx, s, "resRandomScore", score);
            }
            advance(fx, room, now);
        }
        // A paid entry is left alone even past its time, because gameOver is still settling it.
        for (auto it = bots_.begin(); it != bots_.end();)
            it = now > it->second.expires && !it->second.paid ? bots_.erase(it) : std::next(it);
        for (auto it = invitations_.begin(); it != invitations_.end();) {
            // The inviter alone is told. The friend learns of it from the "expired" reply when
            // answering too late.
            if (it->second.expires <= now) {
                sendPlain(fx, it->second.inviter.account, "resDeclineRoom",
                          {{"status", true},
                           {"msg", "The invitation expired"},
                           {"roomname", it->first},
                           {"reason", "expired"},
                           {"frienduserid", it->second.invited},
                           {"name", it->second.invitedName}});
                it = invitations_.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = results_.begin(); it != results_.end();)
            it =
                it->second.at + seconds(kResultSeconds) <= now ? results_.erase(it) : std::next(it);
        // The last time is the newest, so if that is a minute old the whole list is.
        for (auto it = invitesSent_.begin(); it != invitesSent_.end();)
            it = it->second.empty() || it->second.back() + std::chrono::seconds(60) <= now
                     ? invitesSent_.erase(it)
                     : std::next(it);
        // Numbers of accounts with nothing open go: the next number comes from the clock.
        for (auto it = seq_.begin(); it != seq_.end();)
            it = !sessions_.count(it->first) && !roomOf_.count(it->first) &&
                         !results_.count(it->first)
                     ? seq_.erase(it)
                     : std::next(it);
        sweep();
    }
    flush(fx, now);
}

void MatchService::onMail(const json& mail, Time now) {
    // Missing keys read as defaults, so a mail without a kind fits no branch and is dropped.
    const std::string kind = mail.value("kind", "");
    const std::string account = mail.value("account", "");
    if (kind == "emit") {
        // A message of a room on another node to a player here.
        std::shared_ptr<Session> session;
        {
            std::lock_guard lock(mutex_);
            // The game-over message closes the remote match, so the player's next requests are
            // handled on this node again.
            if (mail.value("event", "") == "resRandomGameOver") remoteRooms_.erase(account);
            if (auto it = sessions_.find(account); it != sessions_.end())
                session = it->second.lock();
        }
        // Sent without the lock and without a new stamp: the room's node has numbered the payload,
        // and its replays rely on that number.
        if (session) session->emit(mail.value("event", ""), mail.value("payload", json::object()));
        return;
    }
    if (kind == "joined") {
        std::lock_guard lock(mutex_);
        remoteRooms_[account] = {mail.value("room", ""), mail.value("home", "")};
        return;
    }
    if (kind != "request") return;
    // A request of a player of another node to a room here.
    const std::string op = mail.value("op", "");
    const std::string room = mail.value("roomname", "");
    Answer answer;
    if (op == "score") {
        // A missing question number reads as -1, which is behind the current question and so
        // changes nothing.
        answer = score(account, room, mail.value("qno", -1), mail.value("answer", ""), now);
    } else if (op == "gameover") {
        // Zero coins and no bot: this can only repeat a stored result or be refused.
        answer = gameOver(account, room, 0, false, now);
        // The player's node is not waiting for a return value, so the result goes back as mail to
        // the node named in "from".
        if (answer.reply) {
            Effects fx;
            fx.mails.push_back({mail.value("from", ""),
                                {{"kind", "emit"},
                                 {"account", account},
                                 {"event", "resRandomGameOver"},
                                 {"payload", *answer.reply}}});
            flush(fx, now);
        }
    } else if (op == "leave") {
        leave(account, room, now);
    } else if (op == "resume" || op == "attach") {
        // rejoin takes back a seat marked lost if the grace period allows and replays its history.
        // A resume also sends what lies after the client's last number.
        Effects fx;
        {
            std::lock_guard lock(mutex_);
            rejoin(fx, account, now);
        }
        flush(fx, now);
        if (op == "resume") resume(account, room, mail.value("seq", std::int64_t{0}), now);
    } else if (op == "detach") {
        std::lock_guard lock(mutex_);
        lose(account, now);
    }
    // A refusal is not mailed back; this log line is where it shows.
    if (answer.refusal)
        Log::info("match request refused", {{"account", account},
                                            {"op", op},
                                            {"reason", answer.refusal->reason},
                                            {"detail", answer.refusal->detail}});
}

// Counts the queue in memory only. With net_ set searches wait in the database and do not show
// here.
std::size_t MatchService::waiting() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

// May include rooms that are over but not swept yet.
std::size_t MatchService::rooms() const {
    std::lock_guard lock(mutex_);
    return rooms_.size();
}

}  // namespace kw::server
