// The server under real faults of its store, on loopback: SQLite files made unwritable while
// it runs, and a PostgreSQL cluster of the test's own that is frozen (its processes stopped
// with SIGSTOP) or down when the server starts. The server must stay up, answer every request
// it cannot do, tell the truth on /healthz without hanging, and go on once the store is back.
#include "tests/server/e2e/dev_server.hpp"
#include "tests/server/e2e/eio_client.hpp"
#include "tests/server/e2e/http_client.hpp"
#include "tests/server/support/postgres.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace kwtest;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Sets or clears the immutable flag of `path`: no process, root included, may then write,
// create or remove anything there, through descriptors opened before as well. 0 or errno.
int setImmutable(const fs::path& path, bool on) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno;
    int flags = 0;
    int error = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) {
        error = errno;
    } else {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        if (::ioctl(fd, FS_IOC_SETFLAGS, &flags) != 0) error = errno;
    }
    ::close(fd);
    return error;
}

// A folder and every file in it made unwritable, until the end of the scope at the latest.
class Unwritable {
  public:
    explicit Unwritable(const fs::path& folder) {
        for (const auto& entry : fs::directory_iterator(folder)) paths_.push_back(entry.path());
        paths_.push_back(folder);
        for (const auto& p : paths_)
            if (const int e = setImmutable(p, true); e != 0) {
                error = p.string() + ": " + std::strerror(e);
                break;
            }
    }
    ~Unwritable() { undo(); }
    void undo() {
        for (const auto& p : paths_) setImmutable(p, false);
        paths_.clear();
    }
    std::string error;  // empty when every path was made unwritable

  private:
    std::vector<fs::path> paths_;
};

// A player on a development server, whose wallet requests name themselves.
struct Player {
    explicit Player(std::uint16_t port) : client(port) {
        client.emit("reqDevLogin", {{"devid", "faults-player"}});
        id = client.waitFor("resDevLogin")["data"]["userid"].get<std::string>();
    }
    // A wallet change; `answer` is the event it must be answered with ("resDevWallet", or
    // "resRefused" while the store fails).
    json wallet(std::int64_t coin, const std::string& requestId,
                const std::string& answer = "resDevWallet") {
        client.emit("reqDevWallet", {{"userid", id},
                                     {"coin", coin},
                                     {"diamond", 0},
                                     {"ctype", "seed"},
                                     {"requestid", requestId}});
        return client.waitFor(answer);
    }
    EioClient client;
    std::string id;
};

json healthOf(std::uint16_t port, int& status) {
    const auto r = http(port, "GET", "/healthz");
    status = r.status;
    return r.body.empty() ? json() : json::parse(r.body, nullptr, false);
}

bool alive(ServerProcess& process) {
    return !process.wait(std::chrono::seconds(0)).has_value();
}

TEST(StoreFaults, UnwritableSqliteFilesFailRequestsAndHealthButNotTheServer) {
    DevServer server;
    Player p(server.port);
    ASSERT_EQ(p.wallet(500, "before")["coinupdate"]["coin"], 500);

    Unwritable fault(server.dataDir());
    if (!fault.error.empty()) {
        const std::string why =
            "cannot make the files unwritable (needs CAP_LINUX_IMMUTABLE on "
            "a file system with the immutable flag): " +
            fault.error;
        if (inCi() && ::geteuid() == 0) FAIL() << why;
        GTEST_SKIP() << why;
    }
    // Before the rollback journal, the first transaction here ended the process with SIGBUS
    // (the WAL index is a mapped file).
    int status = 0;
    const json health = healthOf(server.port, status);
    EXPECT_EQ(status, 503);
    EXPECT_EQ(health["status"], "store unavailable");
    EXPECT_EQ(health["error"], "io");
    for (const char* id : {"during-1", "during-2"}) {
        const json refused = p.wallet(100, id, "resRefused");
        EXPECT_EQ(refused["reason"], "server_error") << refused.dump();
        EXPECT_EQ(refused["requestid"], id);
    }
    EXPECT_TRUE(alive(*server.process));
    const std::string metrics = http(server.port, "GET", "/metrics").body;
    EXPECT_NE(metrics.find("kwelmora_store_errors_total{kind=\"io\"}"), std::string::npos);
    EXPECT_TRUE(server.process->waitForLog([](const json& l) {
        return l.value("msg", "") == "store unavailable" && l.value("error", "") == "io";
    }));

    // The disk takes writes again: so does the server, and nothing refused was applied.
    fault.undo();
    EXPECT_EQ(healthOf(server.port, status)["status"], "ok");
    EXPECT_EQ(status, 200);
    EXPECT_EQ(p.wallet(1, "after")["coinupdate"]["coin"], 501);
    EXPECT_TRUE(server.process->waitForLog(
        [](const json& l) { return l.value("msg", "") == "store available again"; }));
}

// ---- PostgreSQL: a cluster of this test's own, so that stopping it disturbs no other test.

class OwnCluster {
  public:
    OwnCluster() {
        const fs::path scripts = fs::path(KW_TEST_FIXTURES).parent_path();
        state_ = dir_.path() / "state";
        ok_ = std::system(("'" + (scripts / "pg-start.sh").string() + "' '" + state_.string() +
                           "' >/dev/null 2>&1")
                              .c_str()) == 0;
        conninfo = firstLine(state_ / "conninfo");
        if (conninfo.empty()) {
            why = "PostgreSQL cluster not started: " + firstLine(state_ / "unavailable");
            return;
        }
        data_ = fs::path(firstLine(state_ / "cluster")) / "data";
        stopScript_ = scripts / "pg-stop.sh";
    }
    ~OwnCluster() {
        cont();
        if (!stopScript_.empty())
            std::system(("'" + stopScript_.string() + "' '" + state_.string() + "' >/dev/null 2>&1")
                            .c_str());
    }
    bool up() const { return ok_ && !conninfo.empty(); }
    std::string passwordFile() const { return (state_ / "password").string(); }

    // Every process of the cluster: the postmaster and its children.
    std::vector<pid_t> processes() const {
        std::vector<pid_t> out;
        const std::string postmaster = firstLine(data_ / "postmaster.pid");
        if (postmaster.empty()) return out;
        const pid_t root = std::stoi(postmaster);
        out.push_back(root);
        for (const auto& entry : fs::directory_iterator("/proc")) {
            const std::string name = entry.path().filename();
            if (name.find_first_not_of("0123456789") != std::string::npos) continue;
            std::ifstream stat(entry.path() / "stat");
            std::string text((std::istreambuf_iterator<char>(stat)), {});
            const auto close = text.rfind(')');
            if (close == std::string::npos) continue;
            std::istringstream rest(text.substr(close + 2));
            char state = 0;
            pid_t parent = 0;
            rest >> state >> parent;
            if (parent == root) out.push_back(std::stoi(name));
        }
        return out;
    }
    void freeze() {
        frozen_ = processes();
        for (pid_t pid : frozen_) ::kill(pid, SIGSTOP);
    }
    void cont() {
        for (pid_t pid : frozen_) ::kill(pid, SIGCONT);
        frozen_.clear();
    }
    // pg_ctl as the cluster's owner: "stop -m fast -w", or "restart -w" (with the options it
    // was started with).
    bool pgCtl(const std::string& command) const {
        const std::string asOwner = ::geteuid() == 0 ? "runuser -u postgres -- " : "";
        return std::system((asOwner + "/usr/lib/postgresql/15/bin/pg_ctl -D '" + data_.string() +
                            "' -l '" + (data_.parent_path() / "server.log").string() + "' " +
                            command + " >/dev/null 2>&1")
                               .c_str()) == 0;
    }

    std::string conninfo;
    std::string why;

  private:
    static std::string firstLine(const fs::path& path) {
        std::ifstream in(path);
        std::string line;
        std::getline(in, line);
        return line;
    }
    TempDir dir_;
    fs::path state_, data_, stopScript_;
    bool ok_ = false;
    std::vector<pid_t> frozen_;
};

#define KW_OWN_CLUSTER(var)            \
    OwnCluster var;                    \
    if (!var.up()) {                   \
        if (inCi()) FAIL() << var.why; \
        GTEST_SKIP() << var.why;       \
    }

std::vector<std::string> onCluster(const OwnCluster& cluster) {
    return {"--database", "postgres", "--postgres", cluster.conninfo};
}

TEST(StoreFaults, AFrozenPostgresFailsRequestsAndHealthInTimeAndTheServerComesBack) {
    KW_OWN_CLUSTER(cluster);
    auto args = onCluster(cluster);
    args.insert(args.end(), {"--db-statement-timeout-ms", "500", "--db-connect-timeout-ms", "500",
                             "--health-timeout-ms", "500"});
    DevServer server(args, {{"KWELMORA_DB_PASSWORD_FILE", cluster.passwordFile()}});
    Player p(server.port);
    ASSERT_EQ(p.wallet(500, "before")["coinupdate"]["coin"], 500);

    cluster.freeze();
    // Before the timeouts, each of these waited for as long as the database was stopped.
    int status = 0;
    const json health = healthOf(server.port, status);
    EXPECT_EQ(status, 503);
    EXPECT_EQ(health["error"], "timeout");
    const json refused = p.wallet(100, "during", "resRefused");
    EXPECT_EQ(refused["reason"], "server_error") << refused.dump();
    EXPECT_EQ(refused["requestid"], "during");
    // Asked again while the probe still waits, /healthz answers from its own timeout.
    EXPECT_EQ(http(server.port, "GET", "/healthz").status, 503);

    cluster.cont();
    // The server makes new connections for those it gave up on.
    for (;;) {
        if (healthOf(server.port, status)["status"] == "ok") break;
        ASSERT_TRUE(alive(*server.process));
    }
    // The refused change may have reached the database before it froze (its COMMIT's outcome
    // was unknown); sent again with its id, it is applied once either way.
    EXPECT_EQ(p.wallet(100, "during")["coinupdate"]["coin"], 600);
    EXPECT_EQ(p.wallet(1, "after")["coinupdate"]["coin"], 601);
}

// PostgreSQL stopped under a running server: every request is answered, the server tries the
// database again with a growing delay instead of at every request, and goes on once it is back.
TEST(StoreFaults, APostgresGoneWhileRunningIsTriedAgainWithBackoff) {
    KW_OWN_CLUSTER(cluster);
    DevServer server(onCluster(cluster), {{"KWELMORA_DB_PASSWORD_FILE", cluster.passwordFile()}});
    Player p(server.port);
    ASSERT_EQ(p.wallet(500, "before")["coinupdate"]["coin"], 500);

    ASSERT_TRUE(cluster.pgCtl("stop -m fast -w"));
    for (const char* id : {"gone-1", "gone-2", "gone-3"}) {
        const json refused = p.wallet(100, id, "resRefused");
        EXPECT_EQ(refused["reason"], "server_error") << refused.dump();
    }
    std::vector<int> delays;
    for (const auto& l : server.process->logs())
        if (l.value("msg", "") == "database unreachable") delays.push_back(l["retry_in_ms"]);
    ASSERT_GE(delays.size(), 2u) << server.process->logText();
    for (std::size_t i = 1; i < delays.size(); ++i)
        EXPECT_GE(delays[i], delays[i - 1]) << "the delay grows until it reaches its top";
    EXPECT_GT(delays.back(), delays.front());

    ASSERT_TRUE(cluster.pgCtl("restart -w"));
    int status = 0;
    while (healthOf(server.port, status)["status"] != "ok") ASSERT_TRUE(alive(*server.process));
    EXPECT_EQ(p.wallet(1, "after")["coinupdate"]["coin"], 501);
}

TEST(StoreFaults, StartUpWaitsForPostgresWithBackoff) {
    KW_OWN_CLUSTER(cluster);
    ASSERT_TRUE(cluster.pgCtl("stop -m fast -w"));
    TempDir dir;
    std::vector<std::string> args = {"--dev",
                                     "--port",
                                     "0",
                                     "--data",
                                     (dir.path() / "data").string(),
                                     "--content",
                                     std::string(KW_TEST_FIXTURES) + "/content"};
    const auto pg = onCluster(cluster);
    args.insert(args.end(), pg.begin(), pg.end());
    const std::map<std::string, std::string> env = {
        {"KWELMORA_DB_PASSWORD_FILE", cluster.passwordFile()}, {"HOME", dir.str()}};
    const auto waiting = [](int attempt) {
        return [attempt](const json& l) {
            return l.value("msg", "") == "waiting for the database" &&
                   l.value("attempt", 0) == attempt;
        };
    };

    // Told to stop while it waits, the server ends at once and cleanly.
    {
        ServerProcess stopped(args, env);
        ASSERT_TRUE(stopped.waitForLog(waiting(1))) << stopped.logText();
        stopped.signal(SIGTERM);
        const auto exit = stopped.wait();
        ASSERT_TRUE(exit.has_value());
        EXPECT_TRUE(WIFEXITED(*exit) && WEXITSTATUS(*exit) == 0) << stopped.logText();
    }

    // Before, the server exited at the first try; now it tries again, with a growing delay,
    // until the database is there.
    ServerProcess server(args, env);
    ASSERT_TRUE(server.waitForLog(waiting(2))) << server.logText();
    ASSERT_TRUE(cluster.pgCtl("restart -w"));
    const std::uint16_t port = server.port();
    const auto ready =
        server.waitForLog([](const json& l) { return l.value("msg", "") == "store ready"; });
    ASSERT_TRUE(ready);
    EXPECT_GE((*ready)["attempt"].get<int>(), 3);
    const auto delays = server.logs();
    std::vector<int> retryIn;
    for (const auto& l : delays)
        if (l.value("msg", "") == "waiting for the database") retryIn.push_back(l["retry_in_ms"]);
    for (std::size_t i = 1; i < retryIn.size(); ++i) EXPECT_GT(retryIn[i], retryIn[i - 1]);
    EXPECT_EQ(http(port, "GET", "/healthz").status, 200);
    server.signal(SIGTERM);
    server.wait();
}

}  // namespace
