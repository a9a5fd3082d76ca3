// The limit settings of ServerConfig: what the transport may hold for a peer and for how long,
// the store's timeouts and the climb's cap, each with its range. docs/server.md lists them
// with their defaults.
#include "server/src/config.hpp"

#include <variant>

namespace kw::server {
namespace {

using Transport = ServerConfig::Transport;

// Where a setting is kept: a member of the configuration or of its transport part.
using Target = std::variant<std::size_t Transport::*, int Transport::*, int ServerConfig::*>;

// One row ties a setting's name to the member it fills and the inclusive range its text must fall
// in.
struct LimitSetting {
    const char* name;
    Target target;
    long long min, max;
};

constexpr long long kGiB = 1024LL * 1024 * 1024;
// In milliseconds: 3600 * 1000 = 3,600,000, the upper bound of the timeouts that have no larger
// one of their own.
constexpr long long kHour = 3600 * 1000;

// A row whose target is an int needs a maximum that fits an int, because the value is narrowed
// without a further check; the largest here, 24 * kHour = 86,400,000, does. No minimum is below 0,
// so the conversion to std::size_t cannot wrap.
const LimitSetting kLimits[] = {
    {"max_payload_bytes", &Transport::maxPayloadBytes, 1024, kGiB},
    {"max_header_bytes", &Transport::maxHeaderBytes, 1024, 1024 * 1024},
    {"request_timeout_ms", &Transport::requestTimeoutMs, 100, kHour},
    {"max_attachments", &Transport::maxAttachments, 0, 100000},
    {"attachment_timeout_ms", &Transport::attachmentTimeoutMs, 100, kHour},
    {"max_queued_bytes", &Transport::maxQueuedBytes, 64 * 1024, 16 * kGiB},
    {"max_sessions", &Transport::maxSessions, 0, 10000000},
    {"max_sessions_per_address", &Transport::maxSessionsPerAddress, 0, 10000000},
    {"max_handshake_bytes", &Transport::maxHandshakeBytes, 512, 1024 * 1024},
    {"max_buffered_bytes", &Transport::maxBufferedBytes, 1024 * 1024, 1024 * kGiB},
    {"ping_interval_ms", &Transport::pingIntervalMs, 100, kHour},
    {"ping_timeout_ms", &Transport::pingTimeoutMs, 100, kHour},
    {"connect_timeout_ms", &Transport::connectTimeoutMs, 100, kHour},
    {"upgrade_timeout_ms", &Transport::upgradeTimeoutMs, 100, kHour},
    {"io_threads", &Transport::threads, 0, 256},
    {"health_timeout_ms", &ServerConfig::healthTimeoutMs, 50, 600000},
    {"db_statement_timeout_ms", &ServerConfig::dbStatementTimeoutMs, 100, 600000},
    {"db_connect_timeout_ms", &ServerConfig::dbConnectTimeoutMs, 100, 600000},
    {"db_startup_wait_ms", &ServerConfig::dbStartupWaitMs, 0, 24 * kHour},
    {"climbs_per_hour", &ServerConfig::climbsPerHour, 0, 100000},
};

}  // namespace

// The name must match a row exactly. A value that does not parse or is out of range throws before
// anything is written, so `config` then keeps its earlier value.
bool applyLimitSetting(ServerConfig& config, const std::string& name, const std::string& value,
                       const std::string& what) {
    for (const LimitSetting& s : kLimits) {
        if (name != s.name) continue;
        // For "request_timeout_ms" the text "100" is accepted and "99" throws, the message naming
        // `what`.
        const long long n = parseSettingInteger(value, what, s.min, s.max);
        std::visit(
            [&](auto member) {
                using M = decltype(member);
                // The last branch takes whatever is not an int member, so a new alternative in
                // Target needs a branch of its own here.
                if constexpr (std::is_same_v<M, int ServerConfig::*>)
                    config.*member = static_cast<int>(n);
                else if constexpr (std::is_same_v<M, int Transport::*>)
                    config.transport.*member = static_cast<int>(n);
                else
                    config.transport.*member = static_cast<std::size_t>(n);
            },
            s.target);
        return true;
    }
    return false;
}

// Built from kLimits on the first call and kept, in table order, so a new row is offered to the
// environment without a second list to maintain.
const std::vector<std::string>& limitSettingNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const LimitSetting& s : kLimits) out.emplace_back(s.name);
        return out;
    }();
    return names;
}

}  // namespace kw::server
