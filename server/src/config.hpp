#pragma once
// Server configuration: built-in defaults, then a JSON file, then the environment, then flags.
// Secrets (database and SMTP passwords) come only from the environment or from a file that
// only its owner can read; they are kept apart from everything that is logged.
#include "server/src/identity/identity_settings.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kw::server {

struct ConfigError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A value that must never be logged or sent; it prints as "<redacted>".
class Secret {
  public:
    Secret() = default;
    explicit Secret(std::string value) : value_(std::move(value)) {}
    const std::string& reveal() const { return value_; }
    bool empty() const { return value_.empty(); }

  private:
    std::string value_;
};

struct ServerConfig {
    bool dev = false;
    std::string bind = "127.0.0.1";
    std::uint16_t port = 7350;
    std::string dataDir;              // SQLite database folder
    std::string contentDir;           // the content catalogue (content/out)
    std::string keywordsFile;         // the keyword list document served at /v1/keyword/list
    std::string database = "sqlite";  // "sqlite" or "postgres"
    std::string postgres;             // libpq connection string, without a password
    Secret dbPassword;
    // The game's mailbox that receives the cash-withdrawal requests: the SMTP server (port
    // 587, STARTTLS required, certificate and host name verified), the mailbox address (sender,
    // recipient and login name) and its password. No host: requests wait in the outbox.
    std::string smtpHost;
    std::uint16_t smtpPort = 587;
    std::string smtpUser;
    Secret smtpPassword;
    std::string smtpCaFile;         // CA certificates to verify the SMTP server ("": system's)
    int smtpRetryMaxSeconds = 600;  // longest wait between two tries of one mail
    int withdrawalsPerDay = 3;      // cash-withdrawal requests one account may make a day
    // Rewards kept as mail until claimed: for the owner of a referral code a new account
    // registered with, and for an account's first social sign-in.
    std::int64_t referRewardCoin = 500;
    std::int64_t referRewardDiamond = 5;
    std::int64_t socialRewardCoin = 300;
    std::int64_t socialRewardDiamond = 2;
    int leaderboardLength = 50;   // places on the leaderboard
    std::string partnersFile;     // the partner games banner list (server/config/partners.json)
    std::string partnerPictures;  // their pictures, served at /pictures/partners/
    int workers = 4;
    double rateBurst = 40;      // token bucket size per connection
    double ratePerSecond = 20;  // token refill per second
    std::size_t maxQueuedPerConnection = 64;
    int drainTimeoutMs = 10000;
    int pictureMaxAgeSeconds = 3600;
    int sqliteBusyTimeoutMs = 5000;
    std::string logLevel = "info";
    // The address clients reach this server at ("https://quiz.example.com"); picture paths
    // are sent as this + "/pictures/...". Empty: http://<bind>:<port>.
    std::string publicUrl;
    // Balances of a new account, and the length of one daily-round period.
    std::int64_t startCoin = 1000;
    std::int64_t startDiamond = 10;
    int dailyPeriodSeconds = 86400;
    // Coins paid for each solved logo of the logo quiz.
    std::int64_t logoCoins = 50;
    // The production identity provider (idp_* settings) and its token-inspection secret.
    IdentitySettings identity;
    Secret idpClientSecret;
    // The daily reward of each of the calendar's seven days, and how many reward videos pay
    // per server day (one daily period).
    std::vector<std::int64_t> dailyRewardCoins = {50, 100, 150, 200, 250, 300, 500};
    int videoRewardsPerDay = 20;
    // Two-player matches: how long a lone searcher waits before a bot, questions per match,
    // how long a room waits for a dropped player, and the least time a bot match's question
    // takes (a bot match's payout is capped by the questions that fit its time).
    double matchWaitSeconds = 5;
    int matchQuestions = 10;
    double matchGraceSeconds = 20;
    double matchMinQuestionSeconds = 6;

    // ---- Limits and timeouts of the transport, the store and the climb (docs/server.md,
    // "Limits"); config_limits.cpp reads them. ----
    // What one peer may make the transport hold and for how long (sio::ServerOptions; the
    // same defaults, checked by a test).
    struct Transport {
        std::size_t maxPayloadBytes = 1000000;
        std::size_t maxHeaderBytes = 16 * 1024;
        int requestTimeoutMs = 10000;
        std::size_t maxAttachments = 64;
        int attachmentTimeoutMs = 20000;
        std::size_t maxQueuedBytes = 16 * 1024 * 1024;
        std::size_t maxSessions = 100000;         // 0: none
        std::size_t maxSessionsPerAddress = 256;  // 0: none; the TCP peer's address
        std::size_t maxHandshakeBytes = 8 * 1024;
        std::size_t maxBufferedBytes = 256 * 1024 * 1024;
        int pingIntervalMs = 25000;
        int pingTimeoutMs = 20000;
        int connectTimeoutMs = 45000;
        int upgradeTimeoutMs = 10000;
        int threads = 0;  // network threads; 0: one per CPU of the process's affinity
    } transport;
    // /healthz answers 503 when its write probe of the store takes longer.
    int healthTimeoutMs = 2000;
    // PostgreSQL: the longest statement (also set as the session's statement_timeout) and the
    // longest wait for a connection; start-up waits this long for the database (0: no limit).
    int dbStatementTimeoutMs = 5000;
    int dbConnectTimeoutMs = 5000;
    int dbStartupWaitMs = 0;
    // Climbs one account may open in an hour (0: no cap).
    int climbsPerHour = 120;

    std::string sqlitePath() const { return dataDir + "/kwelmora.db"; }
};

// Where the inputs of the configuration come from; each is optional.
struct ConfigSources {
    std::vector<std::string> args;           // command-line arguments without argv[0]
    std::map<std::string, std::string> env;  // environment variables
    std::string executablePath;              // to find the repository's files near the binary
};

// Builds the configuration; throws ConfigError with a readable message.
// `--help` is reported by returning std::nullopt.
std::optional<ServerConfig> loadConfig(const ConfigSources& sources);

// The usage text of the command line.
std::string usageText();

// Reads a secret file, refusing one that is not a regular file owned by this user or that
// its group or others may read or write.
Secret readSecretFile(const std::string& path);

// Applies one of the limit settings above (config_limits.cpp); false when `name` is not one.
bool applyLimitSetting(ServerConfig& config, const std::string& name, const std::string& value,
                       const std::string& what);
// The names of the limit settings, for the environment (KWELMORA_ + the name in upper case).
const std::vector<std::string>& limitSettingNames();
// Reads a whole number in [min, max] from `text`; throws ConfigError naming `what`.
long long parseSettingInteger(const std::string& text, const std::string& what, long long min,
                              long long max);

// The environment of this process as a map.
std::map<std::string, std::string> processEnvironment();

}  // namespace kw::server
