// A game-server load generator: simulated players, many per thread, each one WebSocket
// connection (Engine.IO v4, Socket.IO v5, main namespace) to kwelmora-server. A player signs in
// as a new guest ("reqGuestRegister"), reads a main category's stages ("reqSubCategoryList")
// and then plays climbs in a loop, thinking between requests: the question bank (which
// charges the entry fee), sometimes a lifeline, the payout ("QuizWin") and sometimes its
// double ("2x").
//   kw-game-loadgen --port P --players N [--threads T] [--warmup S] [--duration S]
//                   [--think-min-ms MS] [--think-max-ms MS] [--ramp S] [--server-pid PID]
//                   [--timeout-ms MS] [--seed N]
// Loopback only. Prints one JSON object: players connected and signed in, requests answered
// per second over the measurement, latency percentiles (request sent to its answer), requests
// left unanswered, and (with --server-pid) the server's CPU time per request.
#include <utility>  // before Asio: its awaitable header uses std::exchange

#include <algorithm>
#include <atomic>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "sio/json.hpp"

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;
using sio::Json;
using namespace std::chrono_literals;

namespace {

// Filled once by parse, which also checks the ranges, and only read after that. A port of 0 is
// rejected, so --port has to be given.
struct Options {
    uint16_t port = 0;
    int players = 100;
    int threads = 4;
    int warmupSeconds = 5;
    int durationSeconds = 10;
    int rampSeconds = 0;  // 0: players join as fast as the handshakes allow
    // Think times are drawn from thinkMinMs up to but not including thinkMaxMs, so the defaults
    // give 1000 to 2999 ms.
    int thinkMinMs = 1000;
    int thinkMaxMs = 3000;
    // Counted from the moment a request is sent, so the think time before it does not use it up.
    int timeoutMs = 10000;
    long serverPid = 0;
    unsigned seed = 1;
    std::string mainCategory = "mc-world";
};

// One per worker thread, shared by the players of that thread and written without locks, because
// their handlers run on that thread alone. Main reads it after joining the threads. The latencies,
// answered, refused and byEvent grow only while Run::measuring is set; timeouts and climbs count
// over the whole run.
struct ThreadStats {
    std::vector<uint32_t> latencyUs;
    std::map<std::string, uint64_t> byEvent;
    uint64_t answered = 0;
    uint64_t timeouts = 0;
    uint64_t refused = 0;
    uint64_t climbs = 0;
};

// State shared by main and the worker threads, hence the atomics. opt is filled before the threads
// start and is not changed afterwards, so it needs no lock.
struct Run {
    // Handshakes in flight. Main adds one before it posts a player's start; the player takes it
    // off once, either when the namespace is joined or in fail() before that. Main's limit of 256
    // rests on this balance.
    std::atomic<int> connecting{0};
    std::atomic<int> joined{0};  // namespace joined: the transport took the session
    std::atomic<int> signedIn{0};
    std::atomic<int> failed{0};
    // Connections that broke while playing. Such a player goes through fail() too, so it is also
    // in failed.
    std::atomic<int> disconnected{0};
    std::atomic<bool> measuring{false};
    std::atomic<bool> stopping{false};
    Options opt;
};

// The process id makes the ids of two runs with the same seed differ, so each run signs in new
// guests. Seed 1, player 0 in process 4242 gives "bench-1-0-4242".
std::string deviceId(unsigned seed, int n) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "bench-%u-%d-%ld", seed, n, static_cast<long>(::getpid()));
    return buf;
}

// One simulated player, driven entirely by callbacks on its io_context's thread. read() feeds
// onMessage(), which walks the handshake phases and passes events to onEvent(); that matches the
// answer to the request and lets onAnswer() choose the next ask(). At most one request is
// outstanding. Each pending operation holds a shared_ptr to the player, so it lives until its last
// callback is gone, and it has to be created by make_shared.
class Player : public std::enable_shared_from_this<Player> {
  public:
    // Each player has its own generator, so its draws do not depend on how the players' callbacks
    // interleave. With seed 1 the players start from 7919, 7920, 7921 and so on.
    Player(asio::io_context& ioc, Run& run, ThreadStats& stats, int n)
        : ws_(ioc),
          timer_(ioc),
          run_(run),
          stats_(stats),
          n_(n),
          rng_(run.opt.seed * 7919u + static_cast<unsigned>(n)) {}

    // Has to run on the thread of the player's io_context, which is why main posts it instead of
    // calling it.
    void start(const tcp::endpoint& ep) {
        auto self = shared_from_this();
        beast::get_lowest_layer(ws_).expires_after(30s);
        beast::get_lowest_layer(ws_).async_connect(ep, [this, self](const beast::error_code& ec) {
            if (ec) return fail();
            // Turns off Nagle's algorithm, which could hold back a small frame and add to the
            // measured latency.
            beast::get_lowest_layer(ws_).socket().set_option(tcp::no_delay(true));
            // From here the WebSocket stream's own timeouts apply. Left in place, the 30 s connect
            // deadline would cut off the connection later.
            beast::get_lowest_layer(ws_).expires_never();
            websocket::stream_base::timeout t{};
            t.handshake_timeout = 30s;
            // A player may be silent for a long think time, so inactivity does not close the
            // connection. The client sends no pings of its own either; it answers the server's.
            t.idle_timeout = websocket::stream_base::none();
            t.keep_alive_pings = false;
            ws_.set_option(t);
            ws_.async_handshake("127.0.0.1", "/socket.io/?EIO=4&transport=websocket",
                                [this, self](const beast::error_code& ec) {
                                    if (ec) return fail();
                                    read();
                                });
        });
    }

  private:
    // Moves forward in this order, and any phase can go to Failed, which is final.
    enum class Phase { AwaitOpen, AwaitConnect, Playing, Failed };
    // The step of the climb loop whose answer is awaited.
    enum class Step { Register, Stages, Bank, Lifeline, Win, Double };

    void read() {
        auto self = shared_from_this();
        // One read is pending at a time: the handler starts the next one after the message has
        // been dealt with.
        ws_.async_read(buf_, [this, self](const beast::error_code& ec, std::size_t) {
            if (ec) {
                // Checked before fail(), which overwrites phase_. After a close made by fail()
                // itself the phase is already Failed, so that read error is not counted as a
                // disconnect.
                if (phase_ == Phase::Playing) ++run_.disconnected;
                return fail();
            }
            // A view into buf_, not a copy. It is valid until consume(), so onMessage has to
            // finish with it or copy what it keeps.
            std::string_view msg(static_cast<const char*>(buf_.data().data()), buf_.size());
            onMessage(msg);
            buf_.consume(buf_.size());
            if (phase_ != Phase::Failed) read();
        });
    }

    void onMessage(std::string_view msg) {
        // Engine.IO's ping and pong, handled before the phase is looked at because a ping may come
        // in any of them. Without the pong the server would take the client for dead.
        if (msg == "2") return write("3");  // the server's heartbeat
        switch (phase_) {
            case Phase::AwaitOpen:
                // "0" is the Engine.IO open packet. The reply "40" is a message packet (4) holding
                // a Socket.IO connect (0) for the main namespace.
                if (!msg.empty() && msg[0] == '0') {
                    phase_ = Phase::AwaitConnect;
                    write("40");
                }
                break;
            case Phase::AwaitConnect:
                // "40" confirms the namespace and "44" refuses it. Taking one off connecting lets
                // main start another player.
                if (msg.substr(0, 2) == "40") {
                    phase_ = Phase::Playing;
                    --run_.connecting;
                    ++run_.joined;
                    registerGuest();
                } else if (msg.substr(0, 2) == "44") {
                    fail();
                }
                break;
            case Phase::Playing:
                // "42" is a Socket.IO event; what follows is a JSON array such as
                // ["resCoinUpdate",{...}].
                if (msg.substr(0, 2) == "42") onEvent(msg.substr(2));
                break;
            default:
                break;
        }
    }

    void onEvent(std::string_view text) {
        Json packet;
        // A packet that is not an array starting with a string is dropped without a word. If it
        // was meant as the answer, the request ends by its timeout.
        if (!sio::parseJson(text, packet, 64) || !packet.is_array() || packet.empty() ||
            !packet[0].is_string())
            return;
        const std::string name = packet[0].get<std::string>();
        // An event without an argument is treated as one with an empty object, so the lookups
        // below fall back to their defaults.
        const Json body = packet.size() > 1 ? packet[1] : Json::object();
        // A refusal is answered "resRefused" naming the request's event.
        const bool refused = name == "resRefused" && !awaiting_.empty() &&
                             body.value("event", "") == "req" + awaiting_.substr(3);
        if (name != awaiting_ && !refused) return;  // an answer after its request timed out
        timer_.cancel();
        // Left empty during the next think time, so a late or unasked event does not pass for an
        // answer.
        awaiting_.clear();
        // The time of the answer decides: a request sent before the window but answered inside it
        // counts, one answered after it does not. The think time is not part of the latency, as
        // sentAt_ is set at the send.
        if (run_.measuring) {
            const auto us =
                std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - sentAt_)
                    .count();
            stats_.latencyUs.push_back(static_cast<uint32_t>(us));
            ++stats_.answered;
            ++stats_.byEvent[name];
            // A refusal is an answer as well, so it is in answered and in the latencies, and
            // byEvent lists it under "resRefused".
            if (refused) ++stats_.refused;
        }
        if (refused) {
            // Without an account or a stage there is nothing to play, so the player ends. A
            // refusal inside a climb only abandons that climb.
            if (step_ == Step::Register || step_ == Step::Stages) return fail();
            return nextClimb();
        }
        onAnswer(body);
    }

    // Goes by step_ and not by the event's name, since a lifeline, a win and a double are all
    // answered by "resCoinUpdate".
    void onAnswer(const Json& body) {
        switch (step_) {
            case Step::Register: {
                const Json& data = body.value("data", Json::object());
                if (!data.contains("userid")) return fail();
                // Later requests use the id the server returned, not the device id sent at
                // sign-in.
                userid_ = data["userid"].get<std::string>();
                ++run_.signedIn;
                return ask(Step::Stages, "reqSubCategoryList",
                           {{"mid", run_.opt.mainCategory}, {"userid", userid_}}, false);
            }
            case Step::Stages: {
                // The first stage of a main category is open to every account.
                const Json& list = body.value("subcat", Json::array());
                if (list.empty()) return fail();
                const Json& stage = list[0];
                subcat_ = stage.value("subcatid", "");
                fee_ = stage.value("entryfees", std::int64_t{0});
                // Keeps the prizes in the order of the list: askWin uses the index as the step
                // reached. This step runs once per player, so the list is filled once.
                for (const auto& c : stage.value("coinlist", Json::array()))
                    prizes_.push_back(c.get<std::int64_t>());
                // Guarantees askWin a non-empty prizes_, on which its size() - 1 depends.
                if (subcat_.empty() || prizes_.empty()) return fail();
                return nextClimb();
            }
            case Step::Bank:
                ++stats_.climbs;
                // The start of the climb, from which askWin works out the earliest believable
                // payout.
                openedAt_ = Clock::now();
                // About 30 climbs in 100 use lifelines, one or two of them with equal odds.
                // Setting the count here also discards what an abandoned climb left over.
                lifelines_ = chance(30) ? 1 + static_cast<int>(rng_() % 2) : 0;
                return lifelines_ > 0 ? askLifeline() : askWin();
            case Step::Lifeline:
                // The count drops before the test: with 2 the first answer leaves 1 and asks
                // again, the second leaves 0 and goes on to the win.
                return --lifelines_ > 0 ? askLifeline() : askWin();
            case Step::Win:
                // About 30 wins in 100 are doubled, by sending the same amount again as "2x".
                if (chance(30))
                    return ask(Step::Double, "reqCoinUpdate", coinUpdate(won_, "2x"), true);
                return nextClimb();
            case Step::Double:
                return nextClimb();
        }
    }

    void registerGuest() {
        // A development server starts the account with the coins it names.
        ask(Step::Register, "reqGuestRegister",
            {{"userid", deviceId(run_.opt.seed, n_)},
             {"name", "Bench " + std::to_string(n_)},
             {"profilepic", ""},
             {"type", "guest"},
             {"dtype", "android"},
             {"firetoken", ""},
             {"coin", 1000000},
             {"diamond", 10},
             {"refercode", ""}},
            false);
    }

    // The start of the loop, reached after a finished, refused or timed-out climb as well as after
    // the stages. The fee and stage are those stored by the Stages step.
    void nextClimb() {
        ask(Step::Bank, "reqQuesionBank",
            {{"userid", userid_},
             {"subcat", subcat_},
             {"qtype", "text"},
             {"entryfee", fee_},
             {"ltype", "guest"},
             {"language", chance(20) ? "hindi" : "english"}},
            true);
    }

    void askLifeline() {
        ask(Step::Lifeline, "reqCoinUpdate", coinUpdate(0, "User Life line"), true);
    }

    void askWin() {
        // Most climbs end on one of the lower steps.
        const std::size_t step = std::min(prizes_.size() - 1, static_cast<std::size_t>(rng_() % 5));
        won_ = prizes_[step];
        // Each passed step takes the game at least 3.5 s; a quit at step n comes after n + 1.
        const auto earliest =
            openedAt_ + std::chrono::milliseconds(3500 * static_cast<int>(step + 1) + 300);
        // ask() waits for the later of the think time and this moment. Step 0 may be paid 3800 ms
        // after the bank's answer, step 2 after 10800 ms (3500 * 3 + 300).
        ask(Step::Win, "reqCoinUpdate", coinUpdate(won_, "QuizWin"), true, earliest);
    }

    // Shared by lifeline, win and double, which differ in the amount and in ctype.
    Json coinUpdate(std::int64_t coin, const char* ctype) const {
        return {{"userid", userid_}, {"coin", coin},     {"diamond", 0},
                {"exp", 0},          {"ltype", "guest"}, {"ctype", ctype}};
    }

    // The remainder is 0 to 99, so 30 is met by 0 to 29; 0 never succeeds and 100 always does.
    bool chance(int percent) { return static_cast<int>(rng_() % 100) < percent; }

    // Sends `event` after the player's think time (or at once), and waits for its answer.
    void ask(Step step, const std::string& event, Json body, bool think,
             Clock::time_point notBefore = {}) {
        // The loop ends here: once the run is stopping or the player has failed, no further
        // request is prepared.
        if (run_.stopping || phase_ == Phase::Failed) return;
        // Set before the think time, while awaiting_ is set at the send. An answer is therefore
        // judged by the step that asked for it.
        step_ = step;
        std::string packet = "42" + Json::array({event, std::move(body)}).dump();
        const auto& o = run_.opt;
        const int span = std::max(0, o.thinkMaxMs - o.thinkMinMs);
        // With 1000 and 3000 the span is 2000 and the delay 1000 to 2999 ms. Equal limits give a
        // fixed delay and avoid a modulo by zero.
        int delay = think ? o.thinkMinMs + (span > 0 ? static_cast<int>(rng_() % span) : 0) : 0;
        const auto wait =
            std::chrono::duration_cast<std::chrono::milliseconds>(notBefore - Clock::now());
        delay = std::max(delay, static_cast<int>(wait.count()));
        auto self = shared_from_this();
        // The closure owns the packet and a reference to the player, so both outlast the wait.
        auto send = [this, self, event, packet = std::move(packet)] {
            // Checked again because the run may have stopped, or the connection failed, during the
            // think time.
            if (run_.stopping || phase_ == Phase::Failed) return;
            // Relies on names that start with "req": "reqCoinUpdate" is answered by
            // "resCoinUpdate".
            awaiting_ = "res" + event.substr(3);
            sentAt_ = Clock::now();
            write(packet);
            // The same timer serves the think time and then the timeout. The two do not overlap,
            // because a request is sent only after its wait is over.
            timer_.expires_after(std::chrono::milliseconds(run_.opt.timeoutMs));
            timer_.async_wait([this, self](const beast::error_code& ec) {
                // A cancelled wait reports an error. An empty awaiting_ covers a timer that had
                // already expired when the answer came.
                if (ec || awaiting_.empty()) return;
                // Unanswered (refused or lost): counted, and the player starts a new climb.
                awaiting_.clear();
                ++stats_.timeouts;
                // The same rule as for a refusal: no account or stage, no game.
                if (step_ == Step::Register || step_ == Step::Stages) return fail();
                nextClimb();
            });
        };
        if (delay == 0) return send();
        timer_.expires_after(std::chrono::milliseconds(delay));
        timer_.async_wait([send = std::move(send)](const beast::error_code& ec) {
            // fail() cancels the timer, and the wait then ends here without a send.
            if (!ec) send();
        });
    }

    // Beast allows one write at a time on a stream. A pong and a request can meet, so messages
    // queue up and go out one after the other.
    void write(std::string msg) {
        queue_.push_back(std::move(msg));
        if (!writing_) writeNext();
    }

    void writeNext() {
        writing_ = true;
        auto self = shared_from_this();
        ws_.text(true);
        // The buffer refers to the string in the queue, so it stays at the front until the write
        // completes. Appending to a deque does not move the elements already in it.
        ws_.async_write(asio::buffer(queue_.front()),
                        [this, self](const beast::error_code& ec, std::size_t) {
                            writing_ = false;
                            if (ec) return fail();
                            queue_.pop_front();
                            if (!queue_.empty()) writeNext();
                        });
    }

    // Ends the player once; later calls, such as those from the handlers of aborted operations,
    // return at the first line.
    void fail() {
        if (phase_ == Phase::Failed) return;
        // Gives back the handshake slot, which a player past the handshake has already returned.
        if (phase_ == Phase::AwaitOpen || phase_ == Phase::AwaitConnect) --run_.connecting;
        ++run_.failed;
        phase_ = Phase::Failed;
        timer_.cancel();
        beast::error_code ignored;
        // Closes the TCP socket without a WebSocket closing handshake. Pending reads and writes
        // then complete with an error and let go of the player.
        beast::get_lowest_layer(ws_).socket().close(ignored);
    }

    websocket::stream<beast::tcp_stream> ws_;
    asio::steady_timer timer_;
    beast::flat_buffer buf_;
    std::deque<std::string> queue_;
    bool writing_ = false;
    Phase phase_ = Phase::AwaitOpen;
    Step step_ = Step::Register;
    std::string awaiting_;  // the answer event awaited, empty when none
    Clock::time_point sentAt_, openedAt_;
    // run_ and stats_ belong to main and have to outlive the callbacks; main keeps them until the
    // threads are joined.
    Run& run_;
    ThreadStats& stats_;
    int n_;
    std::minstd_rand rng_;
    std::string userid_, subcat_;
    std::int64_t fee_ = 0, won_ = 0;
    std::vector<std::int64_t> prizes_;
    int lifelines_ = 0;
};

// CPU time used so far, from /proc, so callers subtract two readings. A pid of 0 or an unreadable
// file gives 0, and so a difference of 0 when no server pid was given.
double cpuSeconds(long pid, bool userOnly) {
    if (pid <= 0) return 0;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    auto close = text.rfind(')');  // the command name may hold spaces
    if (close == std::string::npos) return 0;
    // Skips ") " and begins at the third field, the state, hence the count from 3. Fields 14 and
    // 15 are user and system time in clock ticks: at 100 ticks a second, 250 ticks are 2.5 s.
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; fields >> field; ++i) {
        if (i == 14) utime = std::stoull(field);
        if (i == 15) {
            stime = std::stoull(field);
            break;
        }
    }
    const auto ticks = userOnly ? utime : utime + stime;
    return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Reads the arguments as pairs of flag and value. An unknown flag fails the whole parse, and main
// prints the usage.
bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string k = argv[i];
        const std::string text = argv[i + 1];
        const long v = std::atol(text.c_str());
        if (k == "--port")
            o.port = static_cast<uint16_t>(v);
        else if (k == "--players")
            o.players = static_cast<int>(v);
        else if (k == "--threads")
            o.threads = static_cast<int>(v);
        else if (k == "--warmup")
            o.warmupSeconds = static_cast<int>(v);
        else if (k == "--duration")
            o.durationSeconds = static_cast<int>(v);
        else if (k == "--ramp")
            o.rampSeconds = static_cast<int>(v);
        else if (k == "--think-min-ms")
            o.thinkMinMs = static_cast<int>(v);
        else if (k == "--think-max-ms")
            o.thinkMaxMs = static_cast<int>(v);
        else if (k == "--timeout-ms")
            o.timeoutMs = static_cast<int>(v);
        else if (k == "--server-pid")
            o.serverPid = v;
        else if (k == "--seed")
            o.seed = static_cast<unsigned>(v);
        else if (k == "--main-category")
            o.mainCategory = text;
        else
            return false;
    }
    // The checks run on the final values, defaults included: --think-min-ms 5000 alone is
    // rejected, because the maximum is still 3000.
    return o.port != 0 && o.players > 0 && o.players <= 200000 && o.threads > 0 &&
           o.threads <= 64 && o.durationSeconds > 0 && o.durationSeconds <= 600 &&
           o.warmupSeconds >= 0 && o.warmupSeconds <= 600 && o.rampSeconds >= 0 &&
           o.rampSeconds <= 600 && o.thinkMinMs >= 0 && o.thinkMaxMs >= o.thinkMinMs &&
           o.thinkMaxMs <= 600000 && o.timeoutMs >= 100;
}

}  // namespace

int main(int argc, char** argv) {
    Run run;
    if (!parse(argc, argv, run.opt)) {
        std::cerr << "usage: kw-game-loadgen --port P --players N [--threads T] [--warmup S] "
                     "[--duration S] [--ramp S] [--think-min-ms MS] [--think-max-ms MS] "
                     "[--timeout-ms MS] [--server-pid PID] [--seed N] [--main-category ID]\n";
        return 2;
    }
    const Options& opt = run.opt;
    const tcp::endpoint ep(asio::ip::make_address("127.0.0.1"), opt.port);

    std::vector<std::unique_ptr<asio::io_context>> contexts;
    // Sized before the players are made and not resized later, because they keep references to its
    // elements.
    std::vector<ThreadStats> stats(static_cast<std::size_t>(opt.threads));
    std::vector<std::thread> threads;
    using Guard = asio::executor_work_guard<asio::io_context::executor_type>;
    std::vector<Guard> guards;
    for (int t = 0; t < opt.threads; ++t) {
        // One context per thread, run by that thread alone (the hint of 1), so the handlers of a
        // player never run at the same time.
        contexts.push_back(std::make_unique<asio::io_context>(1));
        // Without a guard, run() would return at once, as the contexts have no work before the
        // players are posted.
        guards.emplace_back(contexts.back()->get_executor());
    }
    // Started after the vector is complete, so it does not grow while the threads read it. t is
    // captured by value because the loop changes it.
    for (int t = 0; t < opt.threads; ++t) threads.emplace_back([&, t] { contexts[t]->run(); });

    // Players join with a bounded number of handshakes in flight, spread over the ramp.
    std::vector<std::shared_ptr<Player>> players;
    players.reserve(static_cast<std::size_t>(opt.players));
    const auto start = Clock::now();
    const auto deadline = start + 180s;
    for (int i = 0; i < opt.players && Clock::now() < deadline; ++i) {
        if (opt.rampSeconds > 0) {
            // Player i is due at its share of the ramp: with 10 s and 100 players, number 50
            // starts after 5000 ms. The product can exceed 32 bits, hence long long.
            const auto due =
                start + std::chrono::milliseconds(static_cast<long long>(opt.rampSeconds) * 1000 *
                                                  i / opt.players);
            std::this_thread::sleep_until(due);
        }
        while (run.connecting >= 256 && Clock::now() < deadline) std::this_thread::sleep_for(200us);
        const std::size_t t = static_cast<std::size_t>(i % opt.threads);
        auto p = std::make_shared<Player>(*contexts[t], run, stats[t], i);
        players.push_back(p);
        // Counted before the post, so the limit holds at the next turn and the player cannot take
        // off a slot not yet added.
        ++run.connecting;
        asio::post(*contexts[t], [p, ep] { p->start(ep); });
    }
    while (run.signedIn + run.failed < opt.players && Clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    const double joinSeconds = std::chrono::duration<double>(Clock::now() - start).count();

    std::this_thread::sleep_for(std::chrono::seconds(opt.warmupSeconds));
    // The CPU readings bracket the window, and the load generator's own share is taken too, to
    // show whether it was the bottleneck.
    const double cpu0 = cpuSeconds(opt.serverPid, false);
    const double user0 = cpuSeconds(opt.serverPid, true);
    const double own0 = cpuSeconds(::getpid(), false);
    run.measuring = true;
    const auto t0 = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(opt.durationSeconds));
    run.measuring = false;
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    const double serverCpu = cpuSeconds(opt.serverPid, false) - cpu0;
    const double serverUser = cpuSeconds(opt.serverPid, true) - user0;
    const double ownCpu = cpuSeconds(::getpid(), false) - own0;
    // Set after the last CPU reading, so the players keep up the load until the figures are taken.
    run.stopping = true;

    guards.clear();
    // stop() makes run() return without waiting for pending reads and timers. The join has to come
    // before the statistics are read.
    for (auto& c : contexts) c->stop();
    for (auto& th : threads) th.join();

    std::vector<uint32_t> all;
    uint64_t answered = 0, timeouts = 0, refused = 0, climbs = 0;
    std::map<std::string, uint64_t> byEvent;
    for (auto& s : stats) {
        answered += s.answered;
        timeouts += s.timeouts;
        refused += s.refused;
        climbs += s.climbs;
        for (auto& [k, v] : s.byEvent) byEvent[k] += v;
        all.insert(all.end(), s.latencyUs.begin(), s.latencyUs.end());
    }
    std::sort(all.begin(), all.end());
    // Needs the sorted list. The index is p times the size, cut to the last element: for 50
    // samples, 0.99 gives 49, the largest. No samples give 0.
    auto pct = [&](double p) -> double {
        if (all.empty()) return 0;
        return all[std::min(all.size() - 1,
                            static_cast<std::size_t>(p * static_cast<double>(all.size())))];
    };
    // Turns CPU seconds into microseconds per request: 2 s over 40000 answers is 50. It is 0 when
    // nothing was answered.
    const double perRequest = answered > 0 ? 1e6 / static_cast<double>(answered) : 0.0;
    // CPU percentages are relative to one core, so a process with several threads can exceed 100.
    Json out = {
        {"players", opt.players},
        {"joined", run.joined.load()},
        {"signed_in", run.signedIn.load()},
        {"failed", run.failed.load()},
        {"disconnected", run.disconnected.load()},
        {"join_seconds", joinSeconds},
        {"measure_seconds", seconds},
        {"answered", answered},
        {"timeouts", timeouts},
        {"refused", refused},
        {"climbs", climbs},
        {"by_event", byEvent},
        {"requests_per_second", static_cast<double>(answered) / seconds},
        {"p50_us", pct(0.50)},
        {"p90_us", pct(0.90)},
        {"p99_us", pct(0.99)},
        {"max_us", all.empty() ? 0.0 : static_cast<double>(all.back())},
        {"server_cpu_percent", 100.0 * serverCpu / seconds},
        {"server_cpu_us_per_request", serverCpu * perRequest},
        {"server_user_us_per_request", serverUser * perRequest},
        {"loadgen_cpu_percent", 100.0 * ownCpu / seconds},
    };
    std::cout << out.dump() << std::endl;
    // Drops main's references while the contexts still exist, since the sockets and timers depend
    // on them.
    players.clear();
    // The exit status is 0 only if the number of sign-ins equals the number of players asked for.
    return run.signedIn == opt.players ? 0 : 1;
}
