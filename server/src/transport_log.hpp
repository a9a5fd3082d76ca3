#pragma once
// The log of the transport's refusals (a 400, 413, 431 or 503 answer, a closed WebSocket or
// connection): the first refusal of each reason is logged as "transport refused", then at most
// one line per reason and interval, carrying how many refusals of that reason it did not log.
// Every refusal is counted in kwelmora_transport_refusals_total whatever is logged.
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace kw::server {

class RefusalLog {
  public:
    using Clock = std::chrono::steady_clock;

    explicit RefusalLog(std::chrono::milliseconds interval = std::chrono::seconds(10))
        : interval_(interval) {}

    // Called on a network thread for each refusal; true when it wrote a line.
    bool refused(std::string_view reason, const std::string& remoteAddress,
                 Clock::time_point now = Clock::now());

  private:
    struct Reason {
        Clock::time_point lastLine{};
        std::uint64_t unlogged = 0;
        bool logged = false;
    };
    const std::chrono::milliseconds interval_;
    std::mutex mutex_;
    std::map<std::string, Reason, std::less<>> reasons_;
};

}  // namespace kw::server
