#pragma once
// The real kwelmora-server as a child process: its stderr log lines are collected (one JSON
// object per line) so a test can wait for a line, read the bound port, send signals and
// wait for the exit.
#include <nlohmann/json.hpp>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace kwtest {

class ServerProcess {
  public:
    ServerProcess(const std::vector<std::string>& args,
                  const std::map<std::string, std::string>& extraEnv = {});
    ~ServerProcess();

    // The port from the "listening" log line; throws when the server does not start.
    std::uint16_t port();
    // Waits for a log line that `match` accepts; nothing after the timeout or the exit.
    std::optional<nlohmann::json> waitForLog(
        const std::function<bool(const nlohmann::json&)>& match,
        std::chrono::seconds timeout = std::chrono::seconds(60));
    std::vector<nlohmann::json> logs() const;
    std::string logText() const;

    void signal(int sig);
    // The exit status (as from waitpid), or nothing when it did not end in time.
    std::optional<int> wait(std::chrono::seconds timeout = std::chrono::seconds(60));

  private:
    void readLoop(int fd);

    int pid_ = -1;
    std::thread reader_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<nlohmann::json> lines_;
    bool exited_ = false;
    int status_ = 0;
    std::optional<std::uint16_t> port_;
};

}  // namespace kwtest
