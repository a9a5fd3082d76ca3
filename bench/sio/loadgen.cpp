// A Socket.IO load generator: many WebSocket clients on a few threads, each joining the main
// namespace and then emitting "echo" in a closed loop (K events in flight per client, 1 unless
// --in-flight says otherwise: each answer sends the next).
//   sio-loadgen --port P --clients N [--threads T] [--warmup S] [--duration S]
//               [--server-pid PID[,PID...]] [--payload BYTES] [--perf 0|1]
//               [--in-flight K]
// Loopback only. Prints one JSON object: connections made, echoes per second, latency
// percentiles, and (with --server-pid) the server's resident memory before and after the
// clients connected, idle, and its CPU time. A server of several processes (a Node cluster)
// gives every pid; their figures are summed. With --perf 1, `perf stat` counts the server's
// system calls over the measurement.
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
#include <memory>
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
using namespace std::chrono_literals;

namespace {

// Filled by parse and read by main. What the connections need of it is copied into Run.
struct Options {
    uint16_t port = 0;
    int clients = 1000;
    int threads = 4;
    int warmupSeconds = 2;
    int durationSeconds = 10;
    std::vector<long> serverPids;
    int payload = 32;
    int inFlight = 1;
    bool perf = false;
};

// One per worker thread, written without locks by the connections of that thread and read by main
// after the join. Both members grow only during the measurement.
struct ThreadStats {
    std::vector<uint32_t> latencyUs;
    uint64_t received = 0;
};

// Shared by main and the workers. echoMessage and inFlight are set before the threads start and
// stay unchanged, so they need no atomics.
struct Run {
    std::atomic<int> ready{0};
    std::atomic<int> failed{0};
    // Handshakes in flight: main adds one before posting a start, and the connection takes it off
    // once, on joining the namespace or on failing before that.
    std::atomic<int> connecting{0};
    std::atomic<bool> measuring{false};
    std::atomic<bool> stopping{false};
    std::string echoMessage;
    int inFlight = 1;
};

// One client, run by callbacks on its context's thread. It connects, joins the namespace and then
// rests in Idle until main posts beginEcho(). From then on each answer in onMessage() sends the
// next echo, which keeps the number in flight constant. Pending operations hold a shared_ptr to
// the object, so it has to be made by make_shared.
class Conn : public std::enable_shared_from_this<Conn> {
  public:
    Conn(asio::io_context& ioc, Run& run, ThreadStats& stats)
        : ws_(ioc), run_(run), stats_(stats) {}

    void start(const tcp::endpoint& ep) {
        auto self = shared_from_this();
        beast::get_lowest_layer(ws_).expires_after(30s);
        beast::get_lowest_layer(ws_).async_connect(ep, [this, self](const beast::error_code& ec) {
            if (ec) return fail();
            // Turns off Nagle's algorithm, so a small frame is not held back and the latency is
            // not inflated.
            beast::get_lowest_layer(ws_).socket().set_option(tcp::no_delay(true));
            // Ends the 30 s connect deadline and leaves timing to the WebSocket stream, whose idle
            // timeout is off, so clients can rest between phases.
            beast::get_lowest_layer(ws_).expires_never();
            websocket::stream_base::timeout t{};
            t.handshake_timeout = 30s;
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

    // Called on this connection's thread.
    void beginEcho() {
        // A connection that failed or is still in its handshake sends no echoes. The check also
        // makes a second call harmless.
        if (phase_ != Phase::Idle) return;
        phase_ = Phase::Echoing;
        // Sends the whole window at once; after that one echo goes out for each answer.
        for (int i = 0; i < run_.inFlight; ++i) sendEcho();
    }

  private:
    // Idle separates joining from echoing, so the server's memory can be read while its clients
    // are connected but silent.
    enum class Phase { AwaitOpen, AwaitConnect, Idle, Echoing, Failed };

    void read() {
        auto self = shared_from_this();
        ws_.async_read(buf_, [this, self](const beast::error_code& ec, std::size_t) {
            if (ec) return fail();
            // A view into buf_, valid until consume(), so the message has to be handled first.
            std::string_view msg(static_cast<const char*>(buf_.data().data()), buf_.size());
            onMessage(msg);
            buf_.consume(buf_.size());
            if (phase_ != Phase::Failed) read();
        });
    }

    void onMessage(std::string_view msg) {
        // Answered in every phase, Idle included; the server would otherwise drop clients that
        // miss its heartbeat.
        if (msg == "2") return write("3");  // the server's heartbeat
        switch (phase_) {
            case Phase::AwaitOpen:
                // "0" opens the Engine.IO session, and "40" asks for the main namespace. The
                // server confirms with "40" or refuses with "44".
                if (!msg.empty() && msg[0] == '0') {
                    phase_ = Phase::AwaitConnect;
                    write("40");
                }
                break;
            case Phase::AwaitConnect:
                if (msg.substr(0, 2) == "40") {
                    phase_ = Phase::Idle;
                    --run_.connecting;
                    ++run_.ready;
                } else if (msg.substr(0, 2) == "44") {
                    fail();
                }
                break;
            case Phase::Echoing:
                if (msg.substr(0, 2) == "42") {
                    // Answers carry no number, so each is matched to the oldest echo in flight.
                    // This relies on the server answering a connection's echoes in order.
                    const auto sent = sent_.front();
                    sent_.pop_front();
                    // An answer counts by its arrival: one sent before the window but received
                    // inside it is included.
                    if (run_.measuring) {
                        auto us = std::chrono::duration_cast<std::chrono::microseconds>(
                                      Clock::now() - sent)
                                      .count();
                        stats_.latencyUs.push_back(static_cast<uint32_t>(us));
                        ++stats_.received;
                    }
                    // Once the run is stopping the loop is not refilled, and the echoes in flight
                    // run out.
                    if (!run_.stopping) sendEcho();
                }
                break;
            default:
                break;
        }
    }

    void sendEcho() {
        // Taken when the message is queued, so with several echoes in flight the latency includes
        // the wait behind earlier writes.
        sent_.push_back(Clock::now());
        write(run_.echoMessage);
    }

    // A stream takes one write at a time, so messages wait in queue_ while another is being
    // written.
    void write(std::string msg) {
        queue_.push_back(std::move(msg));
        if (!writing_) writeNext();
    }

    void writeNext() {
        writing_ = true;
        auto self = shared_from_this();
        ws_.text(true);
        // The buffer points at the front string, which is removed only in the handler. Appending
        // to the deque in the meantime leaves it where it is.
        ws_.async_write(asio::buffer(queue_.front()),
                        [this, self](const beast::error_code& ec, std::size_t) {
                            writing_ = false;
                            if (ec) return fail();
                            queue_.pop_front();
                            if (!queue_.empty()) writeNext();
                        });
    }

    void fail() {
        if (phase_ == Phase::Failed) return;
        // A connection lost after joining stays in ready and is not added to failed. ready +
        // failed therefore counts each connection once, which main's wait relies on.
        if (phase_ == Phase::AwaitOpen || phase_ == Phase::AwaitConnect) {
            --run_.connecting;
            ++run_.failed;
        }
        // Set before the close, so the handlers of the aborted operations find the phase and
        // return at the top.
        phase_ = Phase::Failed;
        beast::error_code ignored;
        beast::get_lowest_layer(ws_).socket().close(ignored);
    }

    websocket::stream<beast::tcp_stream> ws_;
    beast::flat_buffer buf_;
    std::deque<std::string> queue_;
    bool writing_ = false;
    Phase phase_ = Phase::AwaitOpen;
    std::deque<Clock::time_point> sent_;  // echoes in flight, oldest first
    Run& run_;
    ThreadStats& stats_;
};

// Resident memory in kB, from the line "VmRSS:   20480 kB": atol skips the blanks and stops at the
// unit. A pid that cannot be read gives 0.
long residentKb(long pid) {
    if (pid <= 0) return 0;
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

// User plus system CPU time the process has used, in seconds.
double cpuSeconds(long pid) {
    if (pid <= 0) return 0;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    auto close = text.rfind(')');  // the command name may hold spaces
    if (close == std::string::npos) return 0;
    // The text after ") " begins with field 3, hence the count from 3. Fields 14 and 15 are the
    // user and system time in clock ticks, summed over the process's threads.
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
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// User CPU time alone, in seconds.
double userSeconds(long pid) {
    if (pid <= 0) return 0;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    auto close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    // The same field count, stopping at field 14, the user time.
    for (int i = 3; fields >> field; ++i)
        if (i == 14)
            return static_cast<double>(std::stoull(field)) /
                   static_cast<double>(sysconf(_SC_CLK_TCK));
    return 0;
}

// Adds f(pid) over the server's processes. An empty list gives 0, so without --server-pid the
// server's figures are 0.
template <class F>
double sumOver(const std::vector<long>& pids, F f) {
    double total = 0;
    for (long pid : pids) total += static_cast<double>(f(pid));
    return total;
}

// Counts the server's system calls for `seconds` with perf stat (run as a child), by name.
sio::Json countSyscalls(const std::vector<long>& pids, int seconds) {
    // The calls that carry socket data and event polling. Each is counted through its kernel
    // tracepoint, so the names have to match those of the tracepoints.
    static const char* const kEvents[] = {"recvmsg",    "recvfrom",    "read",         "readv",
                                          "sendmsg",    "sendto",      "write",        "writev",
                                          "epoll_wait", "epoll_pwait", "epoll_pwait2", "epoll_ctl"};
    std::string events, list;
    for (const char* e : kEvents) {
        if (!events.empty()) events += ',';
        events += std::string("syscalls:sys_enter_") + e;
    }
    for (long pid : pids) {
        if (!list.empty()) list += ',';
        list += std::to_string(pid);
    }
    // "-x," asks for comma-separated lines, and the sleep sets how long perf counts. perf stat
    // writes its results to standard error, which popen does not capture, hence 2>&1.
    const std::string cmd = "perf stat -x, -e " + events + " -p " + list + " -- sleep " +
                            std::to_string(seconds) + " 2>&1";
    sio::Json counts = sio::Json::object();
    FILE* out = popen(cmd.c_str(), "r");
    // If the shell cannot be started, the report shows an empty object and the benchmark goes on.
    if (!out) return counts;
    char line[512];
    while (std::fgets(line, sizeof line, out)) {
        // value,unit,event,...
        std::string text(line);
        // For "1234,,syscalls:sys_enter_read,..." the commas are at 4 and 5, so the event starts
        // at 6. A missing comma is passed on as npos, and the line is skipped.
        auto c1 = text.find(',');
        auto c2 = c1 == std::string::npos ? c1 : text.find(',', c1 + 1);
        auto c3 = c2 == std::string::npos ? c2 : text.find(',', c2 + 1);
        if (c3 == std::string::npos) continue;
        std::string event = text.substr(c2 + 1, c3 - c2 - 1);
        const std::string prefix = "syscalls:sys_enter_";
        // Standard error may also hold other messages; lines without a known event name are
        // ignored.
        if (event.rfind(prefix, 0) != 0) continue;
        // atoll gives 0 for text that is not a number, which is what perf prints for an event it
        // could not count.
        counts[event.substr(prefix.size())] = std::atoll(text.substr(0, c1).c_str());
    }
    // Waits for perf to exit and releases the stream.
    pclose(out);
    return counts;
}

// Reads pairs of flag and value; an unknown flag makes main print the usage and exit with 2.
bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string k = argv[i];
        long v = std::atol(argv[i + 1]);
        if (k == "--port")
            o.port = static_cast<uint16_t>(v);
        else if (k == "--clients")
            o.clients = static_cast<int>(v);
        else if (k == "--threads")
            o.threads = static_cast<int>(v);
        else if (k == "--warmup")
            o.warmupSeconds = static_cast<int>(v);
        else if (k == "--duration")
            o.durationSeconds = static_cast<int>(v);
        else if (k == "--server-pid") {
            // Splits a list such as "120,121,122" into its pids. A repeated --server-pid adds to
            // the list.
            std::istringstream list(argv[i + 1]);
            std::string pid;
            while (std::getline(list, pid, ',')) o.serverPids.push_back(std::atol(pid.c_str()));
        } else if (k == "--perf")
            o.perf = v != 0;
        else if (k == "--in-flight")
            o.inFlight = static_cast<int>(v);
        else if (k == "--payload")
            o.payload = static_cast<int>(v);
        else
            return false;
    }
    // The port has no usable default. A window of 0 is refused because the loop would never start.
    return o.port != 0 && o.clients > 0 && o.inFlight > 0 && o.inFlight <= 1000 && o.threads > 0 &&
           o.durationSeconds > 0 && o.durationSeconds <= 600 && o.warmupSeconds >= 0 &&
           o.warmupSeconds <= 600;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (!parse(argc, argv, opt)) {
        std::cerr << "usage: sio-loadgen --port P --clients N [--threads T] [--warmup S] "
                     "[--duration S] [--server-pid PID[,PID...]] [--payload BYTES] "
                     "[--perf 0|1] [--in-flight K]\n";
        return 2;
    }
    Run run;
    run.inFlight = opt.inFlight;
    // Built once and sent by every client: a payload of 4 gives 42["echo","xxxx"].
    run.echoMessage =
        "42[\"echo\",\"" + std::string(static_cast<std::size_t>(opt.payload), 'x') + "\"]";
    const tcp::endpoint ep(asio::ip::make_address("127.0.0.1"), opt.port);

    const auto& pids = opt.serverPids;
    // Read before the first client connects, as the base for the memory per connection.
    const long rssBefore = static_cast<long>(sumOver(pids, residentKb));
    std::vector<std::unique_ptr<asio::io_context>> contexts;
    // Not resized after this, since the connections hold references to its elements.
    std::vector<ThreadStats> stats(static_cast<std::size_t>(opt.threads));
    std::vector<std::thread> threads;
    using Guard = asio::executor_work_guard<asio::io_context::executor_type>;
    std::vector<Guard> guards;
    for (int t = 0; t < opt.threads; ++t) {
        contexts.push_back(std::make_unique<asio::io_context>(1));
        // Keeps run() from returning while a context has no connection yet.
        guards.emplace_back(contexts.back()->get_executor());
    }
    // One thread per context, so a connection's handlers never overlap. The contexts are complete
    // before the threads read the vector.
    for (int t = 0; t < opt.threads; ++t) threads.emplace_back([&, t] { contexts[t]->run(); });

    // Connect with a bounded number of handshakes in flight, within a bounded time.
    std::vector<std::vector<std::shared_ptr<Conn>>> conns(static_cast<std::size_t>(opt.threads));
    // Shared by starting the clients and waiting for them, so a server that stops answering cannot
    // hold up the run for good.
    const auto connectDeadline = Clock::now() + 120s;
    const auto connectStart = Clock::now();
    for (int i = 0; i < opt.clients && Clock::now() < connectDeadline; ++i) {
        while (run.connecting >= 256 && Clock::now() < connectDeadline)
            std::this_thread::sleep_for(200us);
        std::size_t t = static_cast<std::size_t>(i % opt.threads);
        auto c = std::make_shared<Conn>(*contexts[t], run, stats[t]);
        conns[t].push_back(c);
        // Counted before the post, so the limit of 256 sees this client at the next turn.
        ++run.connecting;
        // Posted so that the connection is touched only by its own thread.
        asio::post(*contexts[t], [c, ep] { c->start(ep); });
    }
    while (run.ready + run.failed < static_cast<int>(opt.clients) && Clock::now() < connectDeadline)
        std::this_thread::sleep_for(1ms);
    // Includes the wait for the last handshakes, but not the pause that follows.
    const double connectSeconds =
        std::chrono::duration<double>(Clock::now() - connectStart).count();

    // Idle: let the server settle, then take its memory.
    std::this_thread::sleep_for(3s);
    const long rssIdle = static_cast<long>(sumOver(pids, residentKb));

    // beginEcho changes the phase and the queues, so it runs on the connection's thread, not on
    // main's.
    for (std::size_t t = 0; t < conns.size(); ++t)
        for (auto& c : conns[t]) asio::post(*contexts[t], [c] { c->beginEcho(); });
    std::this_thread::sleep_for(std::chrono::seconds(opt.warmupSeconds));
    // The warm-up's echoes are left out of the latencies and of the count.
    run.measuring = true;
    const double cpu0 = sumOver(pids, cpuSeconds);
    const double user0 = sumOver(pids, userSeconds);
    const double ownCpu0 = cpuSeconds(::getpid());
    const auto t0 = Clock::now();
    sio::Json syscalls = sio::Json::object();
    std::thread perf;
    // countSyscalls blocks for the whole window, so it runs beside the sleep on a thread of its
    // own. The result is read only after the join below.
    if (opt.perf && !pids.empty())
        perf = std::thread([&] { syscalls = countSyscalls(pids, opt.durationSeconds); });
    std::this_thread::sleep_for(std::chrono::seconds(opt.durationSeconds));
    run.measuring = false;
    // The elapsed time is measured, because a sleep can last longer than asked; rates divide by
    // this value.
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    const double serverCpu = sumOver(pids, cpuSeconds) - cpu0;
    const double serverUser = sumOver(pids, userSeconds) - user0;
    const double ownCpu = cpuSeconds(::getpid()) - ownCpu0;
    // Comes after the CPU readings, so the load does not fall off while they are taken.
    run.stopping = true;
    const long rssBusy = static_cast<long>(sumOver(pids, residentKb));
    // Must precede the report, which reads syscalls.
    if (perf.joinable()) perf.join();

    guards.clear();
    // stop() ends run() without waiting for pending reads. After the joins the statistics belong
    // to main alone.
    for (auto& c : contexts) c->stop();
    for (auto& th : threads) th.join();

    std::vector<uint32_t> all;
    uint64_t received = 0;
    for (auto& s : stats) {
        received += s.received;
        all.insert(all.end(), s.latencyUs.begin(), s.latencyUs.end());
    }
    std::sort(all.begin(), all.end());
    // Works on the sorted list. With 200 samples 0.50 picks index 100; the cut to the last element
    // keeps p near 1 inside the list, and an empty list gives 0.
    auto pct = [&](double p) -> double {
        if (all.empty()) return 0;
        return all[std::min(all.size() - 1,
                            static_cast<std::size_t>(p * static_cast<double>(all.size())))];
    };
    // Memory per connection is the growth from before to idle over the clients that joined: 10240
    // kB rising to 30720 kB with 1000 clients is about 20972 bytes each. The CPU percentages are
    // relative to one core. Figures per echo or per connection are 0 when there were none.
    sio::Json out = {
        {"clients", opt.clients},
        {"connected", run.ready.load()},
        {"failed", run.failed.load()},
        {"connect_seconds", connectSeconds},
        {"measure_seconds", seconds},
        {"echoes", received},
        {"echoes_per_second", static_cast<double>(received) / seconds},
        {"p50_us", pct(0.50)},
        {"p99_us", pct(0.99)},
        {"server_cpu_percent", 100.0 * serverCpu / seconds},
        {"server_cpu_us_per_echo",
         received > 0 ? serverCpu * 1e6 / static_cast<double>(received) : 0.0},
        {"server_user_us_per_echo",
         received > 0 ? serverUser * 1e6 / static_cast<double>(received) : 0.0},
        {"syscalls", syscalls},
        {"loadgen_cpu_percent", 100.0 * ownCpu / seconds},
        {"server_rss_before_kb", rssBefore},
        {"server_rss_idle_kb", rssIdle},
        {"server_rss_busy_kb", rssBusy},
        {"server_bytes_per_idle_connection",
         run.ready > 0 ? static_cast<double>(rssIdle - rssBefore) * 1024.0 / run.ready : 0.0},
    };
    std::cout << out.dump() << std::endl;
    // Releases the connections before the contexts their sockets depend on.
    conns.clear();
    // Succeeds only if all the clients asked for joined; one lost later does not change this.
    return run.ready == opt.clients ? 0 : 1;
}
