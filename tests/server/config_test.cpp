#include "server/src/config.hpp"
#include "server/src/store/pg_store.hpp"
#include "tests/server/support/temp_dir.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sio/options.hpp>

using namespace kw::server;

namespace {

ServerConfig load(std::vector<std::string> args, std::map<std::string, std::string> env = {}) {
    env.emplace("HOME", "/home/tester");
    auto config = loadConfig({std::move(args), std::move(env), ""});
    if (!config) throw std::runtime_error("help");
    return *config;
}

}  // namespace

TEST(Config, FlagsOverrideEnvironmentOverrideFile) {
    kwtest::TempDir dir;
    const auto file = dir.write("server.json", R"({"port": 9000, "bind": "0.0.0.0", "workers": 3,
        "database": "sqlite", "dev": true})");
    const auto fromFile = load({"--config", file.string()});
    EXPECT_EQ(fromFile.port, 9000);
    EXPECT_EQ(fromFile.bind, "0.0.0.0");
    EXPECT_EQ(fromFile.workers, 3);
    EXPECT_TRUE(fromFile.dev);

    const auto fromEnv = load({"--config", file.string()}, {{"KWELMORA_PORT", "9100"}});
    EXPECT_EQ(fromEnv.port, 9100);
    EXPECT_EQ(fromEnv.bind, "0.0.0.0");

    const auto fromFlag = load({"--config", file.string(), "--port", "0", "--bind=127.0.0.2"},
                               {{"KWELMORA_PORT", "9100"}});
    EXPECT_EQ(fromFlag.port, 0);
    EXPECT_EQ(fromFlag.bind, "127.0.0.2");
}

TEST(Config, DefaultsFollowTheUsersDataFolder) {
    EXPECT_EQ(load({}).dataDir, "/home/tester/.local/share/kwelmora/server");
    EXPECT_EQ(load({}, {{"XDG_DATA_HOME", "/xdg"}}).dataDir, "/xdg/kwelmora/server");
    EXPECT_EQ(load({"--data", "/srv/kw"}).dataDir, "/srv/kw");
    EXPECT_EQ(load({}).bind, "127.0.0.1");
    EXPECT_FALSE(load({}).dev);
    EXPECT_TRUE(load({"--dev"}).dev);
}

TEST(Config, RefusesBadSettings) {
    kwtest::TempDir dir;
    const auto withPassword = dir.write("p.json", R"({"db_password": "hunter2"})");
    const std::vector<std::vector<std::string>> cases = {
        {"--port", "70000"},
        {"--port", "12x"},
        {"--port"},
        {"--workers", "0"},
        {"--database", "mysql"},
        {"--database", "postgres"},  // without a connection string
        {"--no-such-flag", "1"},
        {"stray"},
        {"--db-password", "hunter2"},
        {"--config", withPassword.string()},
        {"--config", (dir.path() / "missing.json").string()},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args.empty() ? "" : args[0] + (args.size() > 1 ? " " + args[1] : ""));
        EXPECT_THROW(load(args), ConfigError);
    }
}

TEST(Config, SecretsComeFromEnvironmentOrOwnerOnlyFile) {
    kwtest::TempDir dir;
    const auto file = dir.write("db.secret", "s3cret\n");
    ::chmod(file.c_str(), 0600);
    EXPECT_EQ(load({}, {{"KWELMORA_DB_PASSWORD_FILE", file.string()}}).dbPassword.reveal(),
              "s3cret");
    EXPECT_EQ(load({}, {{"KWELMORA_SMTP_PASSWORD", "mail"}}).smtpPassword.reveal(), "mail");

    for (mode_t mode : {0640, 0604, 0660}) {
        SCOPED_TRACE(mode);
        ::chmod(file.c_str(), mode);
        EXPECT_THROW(load({}, {{"KWELMORA_DB_PASSWORD_FILE", file.string()}}), ConfigError);
    }
}

TEST(Config, PostgresConnectionStringMustNotCarryAPassword) {
    try {
        db::PgStore store("host=127.0.0.1 port=1 user=kw password=hunter2 dbname=x", "", 1);
        FAIL() << "accepted";
    } catch (const db::DbError& e) {
        EXPECT_EQ(std::string(e.what()).find("hunter2"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("password"), std::string::npos);
    }
}

// The limits of the transport, the store and the climb: sio's own defaults unless set, each
// from a flag, the environment or the file, and refused out of its range.
TEST(Config, LimitSettingsDefaultToTheTransportsAndKeepTheirRanges) {
    const auto defaults = load({});
    const sio::ServerOptions sio;
    const auto& t = defaults.transport;
    EXPECT_EQ(t.maxPayloadBytes, sio.maxPayload);
    EXPECT_EQ(t.maxHeaderBytes, sio.maxHeaderBytes);
    EXPECT_EQ(t.requestTimeoutMs, sio.requestTimeout.count());
    EXPECT_EQ(t.maxAttachments, sio.maxAttachments);
    EXPECT_EQ(t.attachmentTimeoutMs, sio.attachmentTimeout.count());
    EXPECT_EQ(t.maxQueuedBytes, sio.maxQueuedBytes);
    EXPECT_EQ(t.maxSessions, sio.maxSessions);
    EXPECT_EQ(t.maxSessionsPerAddress, sio.maxSessionsPerAddress);
    EXPECT_EQ(t.maxHandshakeBytes, sio.maxHandshakeBytes);
    EXPECT_EQ(t.maxBufferedBytes, sio.maxBufferedBytes);
    EXPECT_EQ(t.pingIntervalMs, sio.pingInterval.count());
    EXPECT_EQ(t.pingTimeoutMs, sio.pingTimeout.count());
    EXPECT_EQ(t.connectTimeoutMs, sio.connectTimeout.count());
    EXPECT_EQ(t.upgradeTimeoutMs, sio.upgradeTimeout.count());
    EXPECT_EQ(t.threads, sio.threads);

    kwtest::TempDir dir;
    const auto file = dir.write("server.json", R"({"max_sessions": 500, "climbs_per_hour": 30})");
    const auto set =
        load({"--config", file.string(), "--max-attachments", "8", "--health-timeout-ms=750"},
             {{"KWELMORA_MAX_SESSIONS_PER_ADDRESS", "16"},
              {"KWELMORA_DB_STATEMENT_TIMEOUT_MS", "3000"}});
    EXPECT_EQ(set.transport.maxSessions, 500u);
    EXPECT_EQ(set.transport.maxAttachments, 8u);
    EXPECT_EQ(set.transport.maxSessionsPerAddress, 16u);
    EXPECT_EQ(set.healthTimeoutMs, 750);
    EXPECT_EQ(set.dbStatementTimeoutMs, 3000);
    EXPECT_EQ(set.climbsPerHour, 30);

    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"--max-payload-bytes", "10"},
          {"--max-attachments", "-1"},
          {"--health-timeout-ms", "0"},
          {"--db-statement-timeout-ms", "5s"},
          {"--climbs-per-hour", "1000000"}}) {
        SCOPED_TRACE(bad[0] + " " + bad[1]);
        EXPECT_THROW(load(bad), ConfigError);
    }
}
