#include "tests/server/e2e/server_process.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

extern char** environ;

namespace kwtest {

ServerProcess::ServerProcess(const std::vector<std::string>& args,
                             const std::map<std::string, std::string>& extraEnv) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    std::vector<std::string> argStore = {KW_SERVER_EXE};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<std::string> envStore;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("KWELMORA_", 0) == 0) continue;  // only what the test gives
        envStore.push_back(entry);
    }
    for (const auto& [k, v] : extraEnv) envStore.push_back(k + "=" + v);
    std::vector<char*> argv, envp;
    for (auto& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : envStore) envp.push_back(e.data());
    envp.push_back(nullptr);

    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        // The server dies with the test, even when the test process crashes.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(fds[1], STDERR_FILENO);
        const int devnull = open("/dev/null", O_RDWR);
        dup2(devnull, STDIN_FILENO);
        dup2(devnull, STDOUT_FILENO);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    close(fds[1]);
    reader_ = std::thread([this, fd = fds[0]] { readLoop(fd); });
}

ServerProcess::~ServerProcess() {
    bool running;
    {
        std::lock_guard lock(mutex_);
        running = !exited_;
    }
    if (running) kill(pid_, SIGKILL);
    if (reader_.joinable()) reader_.join();
}

void ServerProcess::readLoop(int fd) {
    std::string buffer;
    char chunk[4096];
    for (;;) {
        const ssize_t n = read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        buffer.append(chunk, static_cast<std::size_t>(n));
        std::size_t nl;
        while ((nl = buffer.find('\n')) != std::string::npos) {
            const std::string line = buffer.substr(0, nl);
            buffer.erase(0, nl + 1);
            nlohmann::json parsed;
            try {
                parsed = nlohmann::json::parse(line);
            } catch (const std::exception&) {
                parsed = {{"raw", line}};
            }
            std::lock_guard lock(mutex_);
            lines_.push_back(std::move(parsed));
            changed_.notify_all();
        }
    }
    close(fd);
    int status = 0;
    waitpid(pid_, &status, 0);
    std::lock_guard lock(mutex_);
    exited_ = true;
    status_ = status;
    changed_.notify_all();
}

std::optional<nlohmann::json> ServerProcess::waitForLog(
    const std::function<bool(const nlohmann::json&)>& match, std::chrono::seconds timeout) {
    std::unique_lock lock(mutex_);
    std::size_t checked = 0;
    std::optional<nlohmann::json> found;
    changed_.wait_for(lock, timeout, [&] {
        for (; checked < lines_.size(); ++checked) {
            if (match(lines_[checked])) {
                found = lines_[checked];
                return true;
            }
        }
        return exited_;
    });
    return found;
}

std::uint16_t ServerProcess::port() {
    if (port_) return *port_;
    const auto line =
        waitForLog([](const nlohmann::json& l) { return l.value("msg", "") == "listening"; });
    if (!line) throw std::runtime_error("the server did not start:\n" + logText());
    port_ = (*line)["port"].get<std::uint16_t>();
    return *port_;
}

std::vector<nlohmann::json> ServerProcess::logs() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

std::string ServerProcess::logText() const {
    std::string text;
    for (const auto& l : logs()) text += l.dump() + "\n";
    return text;
}

void ServerProcess::signal(int sig) {
    kill(pid_, sig);
}

std::optional<int> ServerProcess::wait(std::chrono::seconds timeout) {
    std::unique_lock lock(mutex_);
    if (!changed_.wait_for(lock, timeout, [&] { return exited_; })) return std::nullopt;
    return status_;
}

}  // namespace kwtest
