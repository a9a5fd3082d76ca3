#pragma once
// Counters, a gauge and a latency histogram, rendered in the Prometheus text format.
// Label values are the server's own names (registered events, refusal reasons), never raw input.
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace kw::server {

class Metrics {
  public:
    void connectionOpened();
    void connectionClosed();
    void request(const std::string& event);
    void refusal(const std::string& reason);
    void signInRefusal(const std::string& reason);
    void handlerError(const std::string& event);
    void handlerLatency(const std::string& event, std::chrono::nanoseconds elapsed);
    void httpRequest(const std::string& route, int status);

    std::string render() const;

    // ---- The transport and the store ----
    // What the transport reports (sio's refusal counters by reason, every reason present,
    // and its gauges), read when /metrics is rendered.
    struct TransportFigures {
        std::vector<std::pair<std::string, std::uint64_t>> refusals;
        std::uint64_t sessions = 0;
        std::uint64_t bufferedBytes = 0;
        std::uint64_t maxSessions = 0;
        std::uint64_t maxBufferedBytes = 0;
    };
    void setTransportSource(std::function<TransportFigures()> source);
    // A store transaction that ended with an error, by kind ("io", "busy", "timeout", ...).
    void storeError(const std::string& kind);

    static constexpr std::array<double, 12> kBuckets = {0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025,
                                                        0.05,   0.1,   0.25,   0.5,   1,    2.5};

  private:
    struct Histogram {
        std::array<std::uint64_t, kBuckets.size()> counts{};
        std::uint64_t count = 0;
        double sum = 0;
    };
    mutable std::mutex mutex_;
    std::int64_t connections_ = 0;
    std::uint64_t connectionsTotal_ = 0;
    std::map<std::string, std::uint64_t> requests_;
    std::map<std::string, std::uint64_t> refusals_;
    std::map<std::string, std::uint64_t> signInRefusals_;
    std::map<std::string, std::uint64_t> handlerErrors_;
    std::map<std::string, Histogram> latency_;
    std::map<std::pair<std::string, int>, std::uint64_t> http_;
    std::function<TransportFigures()> transport_;
    std::map<std::string, std::uint64_t> storeErrors_;
    void renderTransport(std::ostream& out) const;
};

}  // namespace kw::server
