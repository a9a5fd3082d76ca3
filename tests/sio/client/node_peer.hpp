/*
 * Starts node as a child with its stdin and stdout on pipes, and learns from a "PORT n" line on
 * stdout where it listens. The constructor returns once that line has been read, so port() can be
 * used straight away. The object owns the process and the parent's pipe ends, and its destructor
 * kills the child and waits for it. A restart goes through the same start-up with the old port
 * added to the arguments, so clients can find the server again at the address they know.
 */
#pragma once

// Runs tests/interop/server-peer.js (the official npm socket.io server) as a child process.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

// POSIX leaves this declaration to the program. It is passed on so that node inherits the test's
// environment.
extern char** environ;

namespace sio_test {

inline std::filesystem::path interopDir() {
    // KW_SOURCE_DIR has to be defined by the build as a path to the source tree.
    return std::filesystem::path(KW_SOURCE_DIR) / "tests" / "interop";
}

// The interop tests run only where `npm ci` has installed the peers.
inline bool interopAvailable() {
    return std::filesystem::exists(interopDir() / "node_modules" / "socket.io");
}

class NodePeer {
  public:
    explicit NodePeer(std::vector<std::string> args) : args_(std::move(args)) { start(); }
    ~NodePeer() { kill(); }
    // A copy would kill the same process and close the same descriptors a second time.
    NodePeer(const NodePeer&) = delete;
    NodePeer& operator=(const NodePeer&) = delete;

    uint16_t port() const { return port_; }
    pid_t pid() const { return pid_; }

    // Ends the process at once, as a crash would: its connections are reset.
    void kill() {
        // Makes a second call harmless, and matters for more than that: kill() with a pid of -1
        // would signal every process the user is allowed to signal.
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
        if (in_ >= 0) ::close(in_);
        if (out_ >= 0) ::close(out_);
        in_ = out_ = -1;
    }

    // Starts a new process on the port the previous one had.
    void startAgainOnSamePort() {
        kill();
        std::vector<std::string> args;
        // Drops an earlier --port together with its value, so that repeated restarts do not pile
        // them up: {"--tls-cert","c","--port","5000"} becomes {"--tls-cert","c"} before the port
        // is added again.
        for (std::size_t i = 0; i < args_.size(); ++i) {
            if (args_[i] == "--port") {
                ++i;
                continue;
            }
            args.push_back(args_[i]);
        }
        args.push_back("--port");
        args.push_back(std::to_string(port_));
        args_ = std::move(args);
        start();
    }

    // Freezes or thaws the process: a frozen server keeps its sockets open but says nothing.
    void freeze(bool frozen) { ::kill(pid_, frozen ? SIGSTOP : SIGCONT); }

  private:
    void start() {
        int inPipe[2], outPipe[2];
        // O_CLOEXEC closes the pipes' original descriptors in the child. The copies that dup2
        // makes on 0 and 1 do not carry the flag, so they stay open for node.
        if (::pipe2(inPipe, O_CLOEXEC) != 0 || ::pipe2(outPipe, O_CLOEXEC) != 0)
            throw std::runtime_error("pipe failed");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, inPipe[0], 0);
        posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
        std::string script = (interopDir() / "server-peer.js").string();
        std::vector<std::string> argv = {"node", script};
        argv.insert(argv.end(), args_.begin(), args_.end());
        std::vector<char*> cargv;
        // These pointers lead into the strings of argv, which must not change before the spawn
        // returns. The list has to end with a null pointer.
        for (auto& a : argv) cargv.push_back(a.data());
        cargv.push_back(nullptr);
        int rc = ::posix_spawnp(&pid_, "node", &actions, nullptr, cargv.data(), environ);
        // The child's ends are closed in the parent next. If outPipe[1] stayed open here,
        // readPort() would not see end of file when node dies early.
        posix_spawn_file_actions_destroy(&actions);
        ::close(inPipe[0]);
        ::close(outPipe[1]);
        in_ = inPipe[1];
        out_ = outPipe[0];
        if (rc != 0) {
            // After a failed spawn the pid has no defined value, and kill() must not act on it.
            pid_ = -1;
            throw std::runtime_error("cannot start node");
        }
        port_ = readPort();
    }

    uint16_t readPort() {
        std::string line;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd p{out_, POLLIN, 0};
            int left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                            deadline - std::chrono::steady_clock::now())
                                            .count());
            // At least 1 ms, because a negative timeout would make poll() wait without limit.
            if (::poll(&p, 1, std::max(left, 1)) <= 0) break;
            char c;
            // A result of 0 means that the child has closed its stdout, most likely by exiting, so
            // the port will not come.
            if (::read(out_, &c, 1) != 1) break;
            if (c != '\n') {
                line += c;
                continue;
            }
            // "PORT 41234" yields 41234 from the sixth character on. Lines that start otherwise
            // are skipped.
            if (line.rfind("PORT ", 0) == 0)
                return static_cast<uint16_t>(std::stoi(line.substr(5)));
            line.clear();
        }
        throw std::runtime_error("server-peer.js did not report its port");
    }

    std::vector<std::string> args_;
    pid_t pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    uint16_t port_ = 0;
};

}  // namespace sio_test
