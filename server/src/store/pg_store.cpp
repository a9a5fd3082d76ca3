#include "server/src/store/pg_store.hpp"

#include "server/src/log.hpp"

#include <libpq-fe.h>
#include <poll.h>

#include <algorithm>
#include <cerrno>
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
    // query_canceled: the statement_timeout stopped it.
    if (std::strcmp(sqlstate, "57014") == 0) return DbError::Kind::timeout;
    // disk_full, insufficient_resources, io_error, read_only_sql_transaction.
    if (std::strcmp(sqlstate, "53100") == 0 || std::strncmp(sqlstate, "58", 2) == 0 ||
        std::strcmp(sqlstate, "25006") == 0)
        return DbError::Kind::io;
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

using SteadyTime = std::chrono::steady_clock::time_point;

// Waits until `fd` is ready for `events` or `deadline` passed; false on the deadline.
bool waitFor(int fd, short events, SteadyTime deadline) {
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0) return false;
        pollfd p{fd, events, 0};
        const int n = ::poll(&p, 1, static_cast<int>(std::min<long long>(left, 60000)));
        if (n > 0) return true;
        if (n < 0 && errno != EINTR) return true;  // libpq reports the socket's failure
    }
}

}  // namespace

class PgStore::Connection : public Tx {
  public:
    Connection(const std::string& conninfo, const std::string& password, PgTimeouts timeouts)
        : timeouts_(timeouts) {
        const char* keywords[] = {"dbname", password.empty() ? nullptr : "password", nullptr};
        const char* values[] = {conninfo.c_str(), password.c_str(), nullptr};
        // Made without blocking, so that a database that accepts the connection and then does
        // not answer (a stopped process) cannot hold the server longer than the timeout.
        conn_ = PQconnectStartParams(keywords, values, 1);
        if (!conn_)
            throw DbError(DbError::Kind::connection, "cannot connect to postgres: out of memory");
        const SteadyTime deadline = std::chrono::steady_clock::now() + timeouts_.connect;
        PostgresPollingStatusType status = PGRES_POLLING_WRITING;
        while (PQstatus(conn_) != CONNECTION_BAD && status != PGRES_POLLING_OK &&
               status != PGRES_POLLING_FAILED) {
            const short events = status == PGRES_POLLING_READING ? POLLIN : POLLOUT;
            if (!waitFor(PQsocket(conn_), events, deadline)) {
                close();
                throw DbError(DbError::Kind::timeout,
                              "cannot connect to postgres: no answer within " +
                                  std::to_string(timeouts_.connect.count()) + " ms");
            }
            status = PQconnectPoll(conn_);
        }
        if (PQstatus(conn_) != CONNECTION_OK) {
            std::string message = PQerrorMessage(conn_);
            close();
            while (!message.empty() && message.back() == '\n') message.pop_back();
            throw DbError(DbError::Kind::connection, "cannot connect to postgres: " + message);
        }
        PQsetnonblocking(conn_, 1);
        // A statement that runs too long is stopped by the database itself, and so is a
        // transaction left open by a connection this side gave up on.
        const auto ms = std::to_string(timeouts_.statement.count());
        execScript("SET client_min_messages TO warning; SET statement_timeout = " + ms +
                   "; SET idle_in_transaction_session_timeout = " +
                   std::to_string(std::max<long long>(timeouts_.statement.count() * 4, 60000)));
    }
    ~Connection() override { close(); }

    bool healthy() const { return conn_ && PQstatus(conn_) == CONNECTION_OK; }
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
        requireConnection("statement");
        const int sent = PQsendQueryParams(conn_, text.c_str(), static_cast<int>(params.size()),
                                           nullptr, values.data(), nullptr, nullptr, 0);
        PGresult* raw = awaitResult(sent, "statement");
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
        requireConnection("script");
        PGresult* raw = awaitResult(PQsendQuery(conn_, text.c_str()), "script");
        ResultGuard guard{raw};
        check(raw, "script");
    }

  private:
    void close() {
        if (conn_) PQfinish(conn_);
        conn_ = nullptr;
    }

    void requireConnection(const char* what) {
        if (!healthy())
            throw DbError(DbError::Kind::connection, std::string(what) + ": connection lost");
    }

    [[noreturn]] void lost(const char* what) {
        std::string message = PQerrorMessage(conn_);
        while (!message.empty() && message.back() == '\n') message.pop_back();
        close();
        throw DbError(DbError::Kind::connection,
                      std::string(what) + ": connection lost: " + message);
    }

    // The result of the query just sent (the first failed one of a script, else its last),
    // within the statement timeout and a second more; past it the connection is dropped and
    // the statement counts as timed out (its outcome, for a COMMIT, is unknown).
    PGresult* awaitResult(int sent, const char* what) {
        if (!sent) lost(what);
        const SteadyTime deadline =
            std::chrono::steady_clock::now() + timeouts_.statement + std::chrono::seconds(1);
        auto timedOut = [&]() -> DbError {
            close();
            return DbError(DbError::Kind::timeout,
                           std::string(what) + ": no answer within " +
                               std::to_string(timeouts_.statement.count() + 1000) + " ms");
        };
        for (;;) {
            const int flushed = PQflush(conn_);
            if (flushed == 0) break;
            if (flushed < 0) lost(what);
            if (!waitFor(PQsocket(conn_), POLLIN | POLLOUT, deadline)) throw timedOut();
            if (!PQconsumeInput(conn_)) lost(what);
        }
        PGresult* kept = nullptr;
        for (;;) {
            while (PQisBusy(conn_)) {
                if (!waitFor(PQsocket(conn_), POLLIN, deadline)) {
                    PQclear(kept);
                    throw timedOut();
                }
                if (!PQconsumeInput(conn_)) {
                    PQclear(kept);
                    lost(what);
                }
            }
            PGresult* next = PQgetResult(conn_);
            if (!next) break;
            const bool keptFailed = kept && PQresultStatus(kept) != PGRES_COMMAND_OK &&
                                    PQresultStatus(kept) != PGRES_TUPLES_OK;
            if (keptFailed) {
                PQclear(next);
            } else {
                PQclear(kept);
                kept = next;
            }
        }
        if (!kept && !healthy()) lost(what);
        return kept;
    }

    void check(PGresult* raw, const char* what) {
        const auto status = raw ? PQresultStatus(raw) : PGRES_FATAL_ERROR;
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return;
        if (!healthy()) {
            std::string message = conn_ ? PQerrorMessage(conn_) : "";
            throw DbError(DbError::Kind::connection,
                          std::string(what) + ": connection lost: " + message);
        }
        const char* sqlstate = raw ? PQresultErrorField(raw, PG_DIAG_SQLSTATE) : nullptr;
        std::string message = raw ? PQresultErrorMessage(raw) : PQerrorMessage(conn_);
        while (!message.empty() && message.back() == '\n') message.pop_back();
        throw DbError(kindOf(sqlstate), std::string(what) + ": " + message);
    }

    PgTimeouts timeouts_;
    PGconn* conn_ = nullptr;
};

PgStore::PgStore(std::string conninfo, std::string password, int connections, PgTimeouts timeouts)
    : conninfo_(std::move(conninfo)), password_(std::move(password)), timeouts_(timeouts) {
    checkNoPassword(conninfo_);
    if (connections < 1) connections = 1;
    for (int i = 0; i < connections; ++i)
        idle_.push_back(std::make_unique<Connection>(conninfo_, password_, timeouts_));
}

PgStore::~PgStore() = default;

std::string PgStore::describe() const {
    return "postgres";
}

std::unique_ptr<PgStore::Connection> PgStore::connect() {
    using namespace std::chrono;
    {
        std::lock_guard lock(reachMutex_);
        const auto left = duration_cast<milliseconds>(nextConnect_ - steady_clock::now());
        if (left.count() > 0)
            throw DbError(DbError::Kind::connection,
                          "postgres unreachable: the next connection is tried in " +
                              std::to_string(left.count()) + " ms");
    }
    try {
        auto connection = std::make_unique<Connection>(conninfo_, password_, timeouts_);
        std::lock_guard lock(reachMutex_);
        connectBackoff_ = milliseconds(0);
        return connection;
    } catch (const DbError& e) {
        milliseconds delay;
        {
            std::lock_guard lock(reachMutex_);
            connectBackoff_ = connectBackoff_.count() == 0
                                  ? milliseconds(100)
                                  : std::min<milliseconds>(connectBackoff_ * 2, seconds(5));
            delay = connectBackoff_;
            nextConnect_ = steady_clock::now() + delay;
        }
        Log::warn("database unreachable", {{"error", e.what()}, {"retry_in_ms", delay.count()}});
        throw;
    }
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
            // A failed connect leaves the old connection in the pool's slot, to be made
            // again by the next transaction.
            if (!connection || !connection->healthy()) connection = connect();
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
            // A connection lost during COMMIT leaves the outcome unknown: never run again. A
            // database that did not answer in time is not asked again by this request.
            const bool retry = (e.kind == DbError::Kind::transient) ||
                               (e.kind == DbError::Kind::connection && !committing) ||
                               (e.kind == DbError::Kind::uniqueViolation && attempt <= 2);
            if (!retry || attempt >= kAttempts) throw;
            std::this_thread::sleep_for(std::chrono::milliseconds(attempt * 5));
        }
    }
}

}  // namespace kw::server::db
