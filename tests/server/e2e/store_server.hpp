#pragma once
// A development server on SQLite (a file in its own folder) or on its own schema of the
// throwaway PostgreSQL cluster, with the content a suite writes and a copy of the shipped
// keyword list; the suite reaches its database through inStore. The suites that run on both
// stores share it.
#include "server/src/random_id.hpp"
#include "server/src/store/pg_store.hpp"
#include "server/src/store/sqlite_store.hpp"
#include "tests/server/e2e/server_process.hpp"
#include "tests/server/support/postgres.hpp"
#include "tests/server/support/temp_dir.hpp"

#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <ostream>

namespace kwtest {

enum class Backend { sqlite, postgres };

inline void PrintTo(Backend b, std::ostream* out) {
    *out << (b == Backend::sqlite ? "sqlite" : "postgres");
}

// The test names' suffix of a backend parameter.
inline std::string BackendName(const ::testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::sqlite ? "Sqlite" : "Postgres";
}

class StoreServer {
  public:
    // `schemaPrefix` names the PostgreSQL schema (prefix + a random id).
    StoreServer(Backend backend, std::string schemaPrefix)
        : backend_(backend), prefix_(std::move(schemaPrefix)) {}

    // Writes the content under dir()/content with `writeContent`, then starts the server with
    // `extra` flags; `cluster` is null on SQLite.
    void start(const PgCluster* cluster, const std::function<void(const TempDir&)>& writeContent,
               const std::vector<std::string>& extra = {}) {
        writeContent(dir_);
        std::filesystem::copy_file(KW_KEYWORDS_FILE, dir_.path() / "keywords.json");
        std::vector<std::string> args = {"--dev",
                                         "--port",
                                         "0",
                                         "--data",
                                         (dir_.path() / "data").string(),
                                         "--content",
                                         (dir_.path() / "content").string(),
                                         "--keywords",
                                         (dir_.path() / "keywords.json").string(),
                                         "--rate-burst",
                                         "1000"};
        args.insert(args.end(), extra.begin(), extra.end());
        std::map<std::string, std::string> env = {{"HOME", dir_.str()}};
        if (cluster) {
            schema_ = prefix_ + "_" + kw::server::randomId128();
            admin_ =
                std::make_unique<kw::server::db::PgStore>(cluster->conninfo, cluster->password, 1);
            admin_->transact(
                [&](kw::server::db::Tx& tx) { tx.execScript("CREATE SCHEMA " + schema_); });
            args.insert(args.end(),
                        {"--database", "postgres", "--postgres",
                         cluster->conninfo + " options='-csearch_path=" + schema_ + "'"});
            env["KWELMORA_DB_PASSWORD_FILE"] =
                std::string(std::getenv("KW_PG_STATE")) + "/password";
        }
        process_ = std::make_unique<ServerProcess>(args, env);
        port_ = process_->port();
    }

    ~StoreServer() {
        if (::testing::Test::HasFailure() && process_) std::cerr << process_->logText();
        if (process_) {
            process_->signal(SIGTERM);
            process_->wait();
        }
        if (admin_)
            admin_->transact([&](kw::server::db::Tx& tx) {
                tx.execScript("DROP SCHEMA " + schema_ + " CASCADE");
            });
    }

    std::uint16_t port() const { return port_; }
    ServerProcess& process() { return *process_; }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }

    // Runs `fn` on the server's own database.
    void inStore(const std::function<void(kw::server::db::Tx&)>& fn) {
        if (backend_ == Backend::postgres) {
            admin_->transact([&](kw::server::db::Tx& tx) {
                tx.execScript("SET search_path TO " + schema_);
                fn(tx);
            });
        } else {
            kw::server::db::SqliteStore store((dir_.path() / "data" / "kwelmora.db").string(), 1,
                                              10000);
            store.transact(fn);
        }
    }

  private:
    Backend backend_;
    std::string prefix_;
    TempDir dir_;
    std::string schema_;
    std::unique_ptr<kw::server::db::PgStore> admin_;
    std::unique_ptr<ServerProcess> process_;
    std::uint16_t port_ = 0;
};

}  // namespace kwtest
