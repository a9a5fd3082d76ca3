#pragma once

// Runs a helper program (the echo server, a node peer) for a test, reading its output with a
// deadline and never letting it outlive the test.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace peer {

class ChildProcess {
  public:
    // Starts argv[0] (looked up in PATH) with its stdout and stderr on one pipe.
    explicit ChildProcess(const std::vector<std::string>& argv) {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(fds[1], 1);
            dup2(fds[1], 2);
            close(fds[0]);
            close(fds[1]);
            std::vector<char*> args;
            for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
            args.push_back(nullptr);
            execvp(args[0], args.data());
            _exit(127);
        }
        close(fds[1]);
        out_ = fds[0];
        fcntl(out_, F_SETFL, fcntl(out_, F_GETFL) | O_NONBLOCK);
    }
    ~ChildProcess() {
        if (pid_ > 0 && !exitCode_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) close(out_);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    const std::string& output() const { return output_; }

    // Next output line, or nullopt when the program ended or the deadline passed.
    std::optional<std::string> readLine(std::chrono::milliseconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (true) {
            const auto nl = output_.find('\n', consumed_);
            if (nl != std::string::npos) {
                std::string line = output_.substr(consumed_, nl - consumed_);
                consumed_ = nl + 1;
                return line;
            }
            if (!pump(end)) return std::nullopt;
        }
    }

    // Waits for the program to exit; returns its exit code, or nullopt after the deadline (it
    // is then killed).
    std::optional<int> wait(std::chrono::milliseconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!exitCode_) {
            int status = 0;
            const pid_t r = waitpid(pid_, &status, WNOHANG);
            if (r == pid_) {
                exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                break;
            }
            if (std::chrono::steady_clock::now() >= end) {
                kill(pid_, SIGKILL);
                waitpid(pid_, nullptr, 0);
                exitCode_ = -1;
                return std::nullopt;
            }
            pump(std::min(end, std::chrono::steady_clock::now() + std::chrono::milliseconds(100)));
        }
        while (pump(std::chrono::steady_clock::now())) {
        }
        return exitCode_;
    }

    void terminate() {
        if (pid_ > 0 && !exitCode_) kill(pid_, SIGTERM);
    }

  private:
    // Reads what is available until end; false on EOF or timeout.
    bool pump(std::chrono::steady_clock::time_point end) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        pollfd p{out_, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(std::max<long>(0, left.count()))) <= 0) return false;
        char buf[4096];
        const ssize_t n = read(out_, buf, sizeof buf);
        if (n <= 0) return false;
        output_.append(buf, static_cast<std::size_t>(n));
        return true;
    }

    pid_t pid_ = -1;
    int out_ = -1;
    std::string output_;
    std::size_t consumed_ = 0;
    std::optional<int> exitCode_;
};

}  // namespace peer
