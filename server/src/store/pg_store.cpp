#include "server/src/store/pg_store.hpp"

#include <libpq-fe.h>

#include <chrono>
#include <cstring>
#include <thread>

namespace kw::server::db {

namespace {

DbError::Kind kindOf(const char* sqlstate) {
    if (!sqlstate) return DbError::Kind::other;
    if (std::strcmp(sqlstate, "40001") == 0 || std::strcmp(sqlstate, "40P01") == 0 ||
        std::strcmp(sqlstate, "55P03") == 0)
        return DbError::Kind::transient;
    if (std::strcmp(sqlstate, "23505") == 0) return DbError::Kind::uniqueViolation;
    if (std::strncmp(sqlstate, "08", 2) == 0) return DbError::Kind::connection;
    return DbError::Kind::other;
}

struct ResultGuard {
    PGresult* result;
    ~ResultGuard() { PQclear(result); }
};

// Refuses a connection string that carries a password: passwords come only from the
// environment or an owner-only file.
void checkNoPassword(const std::string& conninfo) {
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(conninfo.c_str(), &error);
    if (!options) {
        std::string message = error ? error : "invalid connection string";
        PQfreemem(error);
        throw DbError(DbError::Kind::other, "postgres connection string: " + message);
    }
    bool hasPassword = false;
    for (auto* o = options; o->keyword; ++o)
        if (std::strcmp(o->keyword, "password") == 0 && o->val && *o->val) hasPassword = true;
    PQconninfoFree(options);
    if (hasPassword)
        throw DbError(DbError::Kind::other,
                      "postgres connection string carries a password; set KWELMORA_DB_PASSWORD "
                      "or KWELMORA_DB_PASSWORD_FILE instead");
}

}  // namespace

class PgStore::Connection : public Tx {
  public:
    Connection(const std::string& conninfo, const std::string& password) {
        const char* keywords[] = {"dbname", password.empty() ? nullptr : "password", nullptr};
        const char* values[] = {conninfo.c_str(), password.c_str(), nullptr};
        conn_ = PQconnectdbParams(keywords, values, 1);
        if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
            std::string message = conn_ ? PQerrorMessage(conn_) : "out of memory";
            PQfinish(conn_);
            conn_ = nullptr;
            while (!message.empty() && message.back() == '\n') message.pop_back();
            throw DbError(DbError::Kind::connection, "cannot connect to postgres: " + message);
        }
        execScript("SET client_min_messages TO warning");
    }
    ~Connection() override { PQfinish(conn_); }

    bool healthy() const { return PQstatus(conn_) == CONNECTION_OK; }
    Dialect dialect() const override { return Dialect::postgres; }
    std::string_view forUpdate() const override { return " FOR UPDATE"; }

    Result exec(std::string_view sql, const std::vector<Value>& params) override {
        std::vector<std::string> texts(params.size());
        std::vector<const char*> values(params.size(), nullptr);
        for (std::size_t i = 0; i < params.size(); ++i) {
            if (auto* n = std::get_if<std::int64_t>(&params[i])) {
                texts[i] = std::to_string(*n);
                values[i] = texts[i].c_str();
            } else if (auto* s = std::get_if<std::string>(&params[i])) {
                values[i] = s->c_str();
            }
        }
        const std::string text(sql);
        PGresult* raw = PQexecParams(conn_, text.c_str(), static_cast<int>(params.size()), nullptr,
                                     values.data(), nullptr, nullptr, 0);
        ResultGuard guard{raw};
        check(raw, "statement");
        Result result;
        const int rows = PQntuples(raw), columns = PQnfields(raw);
        for (int r = 0; r < rows; ++r) {
            std::vector<std::optional<std::string>> cells;
            for (int c = 0; c < columns; ++c) {
                if (PQgetisnull(raw, r, c)) {
                    cells.emplace_back(std::nullopt);
                } else {
                    cells.emplace_back(std::string(
                        PQgetvalue(raw, r, c), static_cast<std::size_t>(PQgetlength(raw, r, c))));
                }
            }
            result.rows.emplace_back(std::move(cells));
        }
        const char* affected = PQcmdTuples(raw);
        result.affected = affected && *affected ? std::atoll(affected) : 0;
        return result;
    }

    void execScript(std::string_view sql) override {
        const std::string text(sql);
        PGresult* raw = PQexec(conn_, text.c_str());
        ResultGuard guard{raw};
        check(raw, "script");
    }

  private:
    void check(PGresult* raw, const char* what) {
        const auto status = raw ? PQresultStatus(raw) : PGRES_FATAL_ERROR;
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return;
        if (PQstatus(conn_) != CONNECTION_OK)
            throw DbError(DbError::Kind::connection,
                          std::string(what) + ": connection lost: " + PQerrorMessage(conn_));
        const char* sqlstate = raw ? PQresultErrorField(raw, PG_DIAG_SQLSTATE) : nullptr;
        std::string message = raw ? PQresultErrorMessage(raw) : PQerrorMessage(conn_);
        while (!message.empty() && message.back() == '\n') message.pop_back();
        throw DbError(kindOf(sqlstate), std::string(what) + ": " + message);
    }

    PGconn* conn_ = nullptr;
};

PgStore::PgStore(std::string conninfo, std::string password, int connections)
    : conninfo_(std::move(conninfo)), password_(std::move(password)) {
    checkNoPassword(conninfo_);
    if (connections < 1) connections = 1;
    for (int i = 0; i < connections; ++i)
        idle_.push_back(std::make_unique<Connection>(conninfo_, password_));
}

PgStore::~PgStore() = default;

std::string PgStore::describe() const {
    return "postgres";
}

std::unique_ptr<PgStore::Connection> PgStore::acquire() {
    std::unique_lock lock(mutex_);
    available_.wait(lock, [&] { return !idle_.empty(); });
    auto connection = std::move(idle_.back());
    idle_.pop_back();
    return connection;
}

void PgStore::release(std::unique_ptr<Connection> connection) {
    {
        std::lock_guard lock(mutex_);
        idle_.push_back(std::move(connection));
    }
    available_.notify_one();
}

void PgStore::run(const std::function<void(Tx&)>& fn, TxMode mode) {
    auto connection = acquire();
    struct Releaser {
        PgStore* store;
        std::unique_ptr<Connection>& connection;
        ~Releaser() {
            if (connection) store->release(std::move(connection));
        }
    } releaser{this, connection};

    constexpr int kAttempts = 8;
    for (int attempt = 1;; ++attempt) {
        bool committing = false;
        try {
            if (!connection || !connection->healthy())
                connection = std::make_unique<Connection>(conninfo_, password_);
            connection->execScript(mode == TxMode::write ? "BEGIN" : "BEGIN READ ONLY");
            try {
                fn(*connection);
                committing = true;
                connection->execScript("COMMIT");
                return;
            } catch (...) {
                if (!committing && connection->healthy()) {
                    try {
                        connection->execScript("ROLLBACK");
                    } catch (const DbError&) {
                    }
                }
                throw;
            }
        } catch (const DbError& e) {
            // A connection lost during COMMIT leaves the outcome unknown: never run again.
            const bool retry = (e.kind == DbError::Kind::transient) ||
                               (e.kind == DbError::Kind::connection && !committing) ||
                               (e.kind == DbError::Kind::uniqueViolation && attempt <= 2);
            if (!retry || attempt >= kAttempts) throw;
            std::this_thread::sleep_for(std::chrono::milliseconds(attempt * 5));
        }
    }
}

}  // namespace kw::server::db
