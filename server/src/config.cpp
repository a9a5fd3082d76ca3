#include "server/src/config.hpp"

#include <sys/stat.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;

#ifndef KW_SOURCE_DIR
#define KW_SOURCE_DIR ""
#endif

namespace kw::server {
namespace fs = std::filesystem;
namespace {

long long parseInteger(const std::string& text, const std::string& what, long long min,
                       long long max) {
    return parseSettingInteger(text, what, min, max);
}

double parseNumber(const std::string& text, const std::string& what) {
    try {
        std::size_t used = 0;
        const double value = std::stod(text, &used);
        if (used == text.size() && value > 0 && value < 1e9) return value;
    } catch (const std::exception&) {
    }
    throw ConfigError(what + ": expected a positive number, got \"" + text + "\"");
}

// Applies one named setting (file key, variable or flag, all mapped to these names).
void applySetting(ServerConfig& config, const std::string& name, const std::string& value,
                  const std::string& origin) {
    const std::string what = origin + " " + name;
    if (applyLimitSetting(config, name, value, what)) return;
    if (name == "bind") {
        if (value.empty()) throw ConfigError(what + ": empty address");
        config.bind = value;
    } else if (name == "port") {
        config.port = static_cast<std::uint16_t>(parseInteger(value, what, 0, 65535));
    } else if (name == "data") {
        config.dataDir = value;
    } else if (name == "content") {
        config.contentDir = value;
    } else if (name == "keywords") {
        config.keywordsFile = value;
    } else if (name == "database") {
        if (value != "sqlite" && value != "postgres")
            throw ConfigError(what + ": expected \"sqlite\" or \"postgres\"");
        config.database = value;
    } else if (name == "postgres") {
        config.postgres = value;
    } else if (name == "smtp_host") {
        config.smtpHost = value;
    } else if (name == "smtp_port") {
        config.smtpPort = static_cast<std::uint16_t>(parseInteger(value, what, 1, 65535));
    } else if (name == "smtp_user") {
        config.smtpUser = value;
    } else if (name == "smtp_ca_file") {
        config.smtpCaFile = value;
    } else if (name == "smtp_retry_max_seconds") {
        config.smtpRetryMaxSeconds = static_cast<int>(parseInteger(value, what, 1, 86400));
    } else if (name == "withdrawals_per_day") {
        config.withdrawalsPerDay = static_cast<int>(parseInteger(value, what, 0, 100));
    } else if (name == "refer_reward_coin") {
        config.referRewardCoin = parseInteger(value, what, 0, 1000000000);
    } else if (name == "refer_reward_diamond") {
        config.referRewardDiamond = parseInteger(value, what, 0, 1000000000);
    } else if (name == "social_reward_coin") {
        config.socialRewardCoin = parseInteger(value, what, 0, 1000000000);
    } else if (name == "social_reward_diamond") {
        config.socialRewardDiamond = parseInteger(value, what, 0, 1000000000);
    } else if (name == "leaderboard_length") {
        config.leaderboardLength = static_cast<int>(parseInteger(value, what, 1, 500));
    } else if (name == "partners") {
        config.partnersFile = value;
    } else if (name == "partner_pictures") {
        config.partnerPictures = value;
    } else if (name == "workers") {
        config.workers = static_cast<int>(parseInteger(value, what, 1, 256));
    } else if (name == "rate_burst") {
        config.rateBurst = parseNumber(value, what);
    } else if (name == "rate_per_second") {
        config.ratePerSecond = parseNumber(value, what);
    } else if (name == "max_queued_per_connection") {
        config.maxQueuedPerConnection =
            static_cast<std::size_t>(parseInteger(value, what, 1, 100000));
    } else if (name == "drain_timeout_ms") {
        config.drainTimeoutMs = static_cast<int>(parseInteger(value, what, 0, 600000));
    } else if (name == "picture_max_age") {
        config.pictureMaxAgeSeconds = static_cast<int>(parseInteger(value, what, 0, 31536000));
    } else if (name == "sqlite_busy_timeout_ms") {
        config.sqliteBusyTimeoutMs = static_cast<int>(parseInteger(value, what, 0, 600000));
    } else if (name == "start_coin") {
        config.startCoin = parseInteger(value, what, 0, 1000000000);
    } else if (name == "start_diamond") {
        config.startDiamond = parseInteger(value, what, 0, 1000000000);
    } else if (name == "daily_period_seconds") {
        config.dailyPeriodSeconds = static_cast<int>(parseInteger(value, what, 60, 31536000));
    } else if (name == "logo_coins") {
        config.logoCoins = parseInteger(value, what, 0, 1000000);
    } else if (name == "daily_reward_coins") {
        // Seven comma-separated amounts, one per day of the daily reward calendar.
        std::vector<std::int64_t> amounts;
        std::size_t from = 0;
        while (true) {
            const auto comma = value.find(',', from);
            amounts.push_back(parseInteger(
                value.substr(from, comma == std::string::npos ? std::string::npos : comma - from),
                what, 0, 1000000000));
            if (comma == std::string::npos) break;
            from = comma + 1;
        }
        if (amounts.size() != 7)
            throw ConfigError(what + ": expected 7 comma-separated amounts, got \"" + value + "\"");
        config.dailyRewardCoins = amounts;
    } else if (name == "video_rewards_per_day") {
        config.videoRewardsPerDay = static_cast<int>(parseInteger(value, what, 0, 1000000));
    } else if (name == "match_wait_seconds") {
        config.matchWaitSeconds = parseNumber(value, what);
    } else if (name == "match_questions") {
        config.matchQuestions = static_cast<int>(parseInteger(value, what, 1, 100));
    } else if (name == "match_grace_seconds") {
        config.matchGraceSeconds = parseNumber(value, what);
    } else if (name == "match_min_question_seconds") {
        config.matchMinQuestionSeconds = parseNumber(value, what);
    } else if (name == "public_url") {
        if (!value.empty() && value.rfind("http://", 0) != 0 && value.rfind("https://", 0) != 0)
            throw ConfigError(what + ": expected an http:// or https:// address");
        config.publicUrl = value;
    } else if (name == "log_level") {
        if (value != "debug" && value != "info" && value != "warn" && value != "error")
            throw ConfigError(what + ": expected debug, info, warn or error");
        config.logLevel = value;
    } else if (name == "db_password_file") {
        config.dbPassword = readSecretFile(value);
    } else if (name == "smtp_password_file") {
        config.smtpPassword = readSecretFile(value);
    } else if (name == "idp_client_secret_file") {
        config.idpClientSecret = readSecretFile(value);
    } else if (applyIdentitySetting(config.identity, name, value, what)) {
    } else if (name == "db_password" || name == "smtp_password") {
        throw ConfigError(what + ": passwords are not accepted here; use the environment or " +
                          name + "_file");
    } else {
        throw ConfigError(what + ": unknown setting");
    }
}

void applyFile(ServerConfig& config, const std::string& path) {
    std::ifstream in(path);
    if (!in) throw ConfigError("config file " + path + ": cannot be read");
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(in);
    } catch (const std::exception& e) {
        throw ConfigError("config file " + path + ": not valid JSON (" + e.what() + ")");
    }
    if (!doc.is_object()) throw ConfigError("config file " + path + ": expected a JSON object");
    for (const auto& [key, value] : doc.items()) {
        std::string text;
        if (value.is_string()) {
            text = value.get<std::string>();
        } else if (value.is_number() || value.is_boolean()) {
            text = value.dump();
        } else {
            throw ConfigError("config file " + path + ": " + key + " must be a string or number");
        }
        if (key == "dev") {
            if (!value.is_boolean())
                throw ConfigError("config file " + path + ": dev must be true or false");
            config.dev = value.get<bool>();
            continue;
        }
        applySetting(config, key, text, "config file " + path + ":");
    }
}

// Environment variable names: KWELMORA_ + the setting in upper case.
const char* const kEnvSettings[] = {"bind",
                                    "port",
                                    "data",
                                    "content",
                                    "keywords",
                                    "database",
                                    "postgres",
                                    "smtp_host",
                                    "smtp_port",
                                    "smtp_user",
                                    "smtp_ca_file",
                                    "smtp_retry_max_seconds",
                                    "withdrawals_per_day",
                                    "refer_reward_coin",
                                    "refer_reward_diamond",
                                    "social_reward_coin",
                                    "social_reward_diamond",
                                    "leaderboard_length",
                                    "partners",
                                    "partner_pictures",
                                    "workers",
                                    "rate_burst",
                                    "rate_per_second",
                                    "max_queued_per_connection",
                                    "drain_timeout_ms",
                                    "picture_max_age",
                                    "sqlite_busy_timeout_ms",
                                    "start_coin",
                                    "start_diamond",
                                    "daily_period_seconds",
                                    "logo_coins",
                                    "daily_reward_coins",
                                    "video_rewards_per_day",
                                    "match_wait_seconds",
                                    "match_questions",
                                    "match_grace_seconds",
                                    "match_min_question_seconds",
                                    "log_level"};

std::string envName(const std::string& setting) {
    std::string name = "KWELMORA_";
    for (char c : setting)
        name.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    return name;
}

std::string defaultDataDir(const std::map<std::string, std::string>& env) {
    auto it = env.find("XDG_DATA_HOME");
    if (it != env.end() && !it->second.empty()) return it->second + "/kwelmora/server";
    it = env.find("HOME");
    const std::string home = it != env.end() ? it->second : std::string();
    if (home.empty()) throw ConfigError("no data folder: set --data, XDG_DATA_HOME or HOME");
    return home + "/.local/share/kwelmora/server";
}

// Finds a repository file next to the binary (<repo>/build*/bin/<exe>), then at the source
// folder the build was configured from.
std::string findRepoPath(const std::string& executablePath, const std::string& relative) {
    std::error_code ec;
    if (!executablePath.empty()) {
        const fs::path exe = fs::weakly_canonical(fs::path(executablePath), ec);
        if (!ec) {
            const fs::path candidate = exe.parent_path().parent_path().parent_path() / relative;
            if (fs::exists(candidate, ec)) return candidate.string();
        }
    }
    const std::string source = KW_SOURCE_DIR;
    if (!source.empty()) return (fs::path(source) / relative).string();
    return relative;
}

}  // namespace

long long parseSettingInteger(const std::string& text, const std::string& what, long long min,
                              long long max) {
    long long value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < min || value > max) {
        throw ConfigError(what + ": expected an integer from " + std::to_string(min) + " to " +
                          std::to_string(max) + ", got \"" + text + "\"");
    }
    return value;
}

std::string usageText() {
    return "usage: kwelmora-server [options]\n"
           "       kwelmora-server notify --language english|hindi --title TEXT --text TEXT "
           "[options]\n"
           "                     posts a general notification to the store of [options]\n"
           "  --dev              local server: development logins and debug handlers\n"
           "  --port N           port for HTTP and Socket.IO (0: any free port; default 7350)\n"
           "  --bind ADDR        address to listen on (default 127.0.0.1)\n"
           "  --data DIR         SQLite folder (default $XDG_DATA_HOME/kwelmora/server)\n"
           "  --content DIR      content catalogue (default: the repository's content/out)\n"
           "  --keywords FILE    keyword list document (default server/config/keywords.json)\n"
           "  --config FILE      JSON configuration file\n"
           "  --database KIND    sqlite (default) or postgres\n"
           "  --postgres CONN    libpq connection string (password from the environment)\n"
           "  --workers N        database worker threads (default 4)\n"
           "  --public-url URL   address clients use for pictures (default http://BIND:PORT)\n"
           "  --log-level LEVEL  debug, info, warn or error\n"
           "  --start-coin N, --start-diamond N  balances of a new account (1000, 10)\n"
           "  --daily-period-seconds N  length of one daily-round period (86400)\n"
           "  --logo-coins N     coins paid for each solved logo of the logo quiz (50)\n"
           "  --smtp-host HOST, --smtp-port N, --smtp-user ADDR, --smtp-ca-file FILE  the\n"
           "                     mailbox of the cash-withdrawal requests (port 587, STARTTLS)\n"
           "  --partners FILE    partner games banner list (default server/config/partners.json)\n"
           "  --idp-issuer, --idp-jwks-url, --idp-client-ids, --idp-introspection-url, ...\n"
           "                     the production identity provider (docs/server.md)\n"
           "  --daily-reward-coins A,B,...  the 7 days of the daily reward (50,...,500)\n"
           "  --video-rewards-per-day N  reward videos paid per day (20)\n"
           "  --match-wait-seconds S    a lone searcher's wait before a bot match (5)\n"
           "  --match-questions N       questions of a match (10)\n"
           "  --match-grace-seconds S   how long a match waits for a dropped player (20)\n"
           "  --match-min-question-seconds S  least time of a bot match's question (6)\n"
           "  --help             this text\n"
           "Limits and timeouts (--max-sessions, --health-timeout-ms, --climbs-per-hour, ...):\n"
           "see docs/server.md.\n"
           "Environment: KWELMORA_<SETTING> for each setting, KWELMORA_DB_PASSWORD[_FILE],\n"
           "KWELMORA_SMTP_PASSWORD[_FILE], KWELMORA_IDP_CLIENT_SECRET[_FILE]. Flags override the "
           "environment, which overrides the "
           "file.\n";
}

Secret readSecretFile(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        throw ConfigError("secret file " + path + ": cannot be read");
    if (!S_ISREG(st.st_mode)) throw ConfigError("secret file " + path + ": not a regular file");
    if (st.st_uid != ::geteuid())
        throw ConfigError("secret file " + path + ": not owned by the user running the server");
    if ((st.st_mode & 077) != 0)
        throw ConfigError("secret file " + path +
                          ": readable or writable by group or others; chmod 600 it");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ConfigError("secret file " + path + ": cannot be read");
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string value = buffer.str();
    while (!value.empty() && (value.back() == '\n' || value.back() == '\r')) value.pop_back();
    return Secret(std::move(value));
}

std::map<std::string, std::string> processEnvironment() {
    std::map<std::string, std::string> env;
    for (char** e = environ; e && *e; ++e) {
        const std::string entry = *e;
        const auto eq = entry.find('=');
        if (eq != std::string::npos) env[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
    return env;
}

std::optional<ServerConfig> loadConfig(const ConfigSources& sources) {
    // Flags first pass: --help and --config decide what is read at all.
    std::vector<std::pair<std::string, std::string>> flags;
    std::string configFile;
    bool dev = false;
    for (std::size_t i = 0; i < sources.args.size(); ++i) {
        std::string arg = sources.args[i];
        if (arg == "--help" || arg == "-h") return std::nullopt;
        if (arg == "--dev") {
            dev = true;
            continue;
        }
        if (arg.rfind("--", 0) != 0) throw ConfigError("unexpected argument \"" + arg + "\"");
        std::string name = arg.substr(2), value;
        if (const auto eq = name.find('='); eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
        } else {
            if (i + 1 >= sources.args.size()) throw ConfigError(arg + ": missing value");
            value = sources.args[++i];
        }
        for (char& c : name)
            if (c == '-') c = '_';
        if (name == "config") {
            configFile = value;
        } else {
            flags.emplace_back(name, value);
        }
    }
    auto envIt = sources.env.find("KWELMORA_CONFIG");
    if (configFile.empty() && envIt != sources.env.end()) configFile = envIt->second;

    ServerConfig config;
    if (!configFile.empty()) applyFile(config, configFile);
    for (const char* setting : kEnvSettings) {
        auto it = sources.env.find(envName(setting));
        if (it != sources.env.end()) applySetting(config, setting, it->second, "environment");
    }
    for (const std::string& setting : limitSettingNames()) {
        auto it = sources.env.find(envName(setting));
        if (it != sources.env.end()) applySetting(config, setting, it->second, "environment");
    }
    for (std::size_t i = 0; i < kIdentitySettingCount; ++i) {
        auto it = sources.env.find(envName(kIdentitySettingNames[i]));
        if (it != sources.env.end())
            applySetting(config, kIdentitySettingNames[i], it->second, "environment");
    }
    if (auto it = sources.env.find("KWELMORA_DEV"); it != sources.env.end())
        config.dev = it->second == "1" || it->second == "true";
    for (const auto& [name, value] : flags) {
        if (name == "db_password" || name == "smtp_password")
            throw ConfigError("--" + name + ": passwords are not accepted on the command line");
        applySetting(config, name, value, "flag");
    }
    if (dev) config.dev = true;

    // Secrets: a variable holding the value, or one naming an owner-only file.
    auto secret = [&](const char* var, Secret& out) {
        const std::string fileVar = std::string(var) + "_FILE";
        if (auto it = sources.env.find(var); it != sources.env.end() && !it->second.empty()) {
            out = Secret(it->second);
        } else if (auto f = sources.env.find(fileVar);
                   f != sources.env.end() && !f->second.empty()) {
            out = readSecretFile(f->second);
        }
    };
    secret("KWELMORA_DB_PASSWORD", config.dbPassword);
    secret("KWELMORA_SMTP_PASSWORD", config.smtpPassword);
    secret("KWELMORA_IDP_CLIENT_SECRET", config.idpClientSecret);
    if (const std::string problem = identitySettingsProblem(config.identity); !problem.empty())
        throw ConfigError(problem);

    if (config.dataDir.empty()) config.dataDir = defaultDataDir(sources.env);
    if (config.contentDir.empty())
        config.contentDir = findRepoPath(sources.executablePath, "content/out");
    if (config.keywordsFile.empty())
        config.keywordsFile = findRepoPath(sources.executablePath, "server/config/keywords.json");
    if (config.partnersFile.empty())
        config.partnersFile = findRepoPath(sources.executablePath, "server/config/partners.json");
    if (config.partnerPictures.empty())
        config.partnerPictures = findRepoPath(sources.executablePath, "server/config/partners");
    if (!config.smtpHost.empty() && config.smtpUser.empty())
        throw ConfigError("smtp_host needs smtp_user, the mailbox the requests are mailed to");
    if (config.database == "postgres" && config.postgres.empty())
        throw ConfigError(
            "database postgres needs a connection string (--postgres or KWELMORA_POSTGRES)");
    return config;
}

}  // namespace kw::server
