#include "server/src/store/sqlite_store.hpp"

#include <sqlite3.h>

#include <chrono>
#include <thread>
#include <unordered_map>

namespace kw::server::db {

namespace {

// The kind of a failed call's result code: busy and locked are worth another try; the codes
// of a disk that cannot be read or written (I/O error, full, read-only, a file that cannot be
// opened, damage) are the store's own fault, not the request's.
DbError::Kind kindOf(int rc) {
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return DbError::Kind::transient;
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_PROTOCOL:
            return DbError::Kind::io;
        default:
            return DbError::Kind::other;
    }
}

DbError errorFrom(sqlite3* db, int rc, std::string_view what) {
    const int extended = sqlite3_extended_errcode(db);
    std::string message = std::string(what) + ": " + sqlite3_errmsg(db);
    if (extended == SQLITE_CONSTRAINT_UNIQUE || extended == SQLITE_CONSTRAINT_PRIMARYKEY)
        return DbError(DbError::Kind::uniqueViolation, message);
    return DbError(kindOf(rc), message);
}

}  // namespace

class SqliteStore::Connection : public Tx {
  public:
    Connection(const std::string& path, int busyTimeoutMs) {
        const int rc = sqlite3_open_v2(
            path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
            nullptr);
        if (rc != SQLITE_OK) {
            std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            db_ = nullptr;
            throw DbError(DbError::Kind::connection, "cannot open " + path + ": " + message);
        }
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, busyTimeoutMs);
        if (sqlite3_db_readonly(db_, "main") == 1) {
            close();
            throw DbError(DbError::Kind::io,
                          path + " can only be read: the server needs to write it");
        }
        // A rollback journal, and no file mapped into memory: the WAL journal's shared-memory
        // index is a mapped file, and a write to it once the disk refuses (a full disk, files
        // made unwritable) ends the process with SIGBUS. With the journal a failed write is an
        // error of that request, and the store goes on once the disk takes writes again.
        // Switching a database from WAL needs it open nowhere else.
        const Result mode = exec("PRAGMA journal_mode=TRUNCATE", {});
        if (mode.rows.empty() || mode.rows.front().isNull(0) ||
            mode.rows.front().text(0) != "truncate") {
            close();
            throw DbError(DbError::Kind::other,
                          path + ": cannot leave WAL mode (is another process using it?)");
        }
        execScript("PRAGMA mmap_size=0; PRAGMA foreign_keys=ON; PRAGMA synchronous=FULL;");
    }

    ~Connection() override { close(); }

    Dialect dialect() const override { return Dialect::sqlite; }
    std::string_view forUpdate() const override { return ""; }

    Result exec(std::string_view sql, const std::vector<Value>& params) override {
        sqlite3_stmt* stmt = prepare(sql);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        for (std::size_t i = 0; i < params.size(); ++i) {
            const std::string name = "$" + std::to_string(i + 1);
            const int index = sqlite3_bind_parameter_index(stmt, name.c_str());
            if (index == 0) continue;  // a parameter the statement does not use
            int rc = SQLITE_OK;
            if (std::holds_alternative<std::nullptr_t>(params[i])) {
                rc = sqlite3_bind_null(stmt, index);
            } else if (auto* n = std::get_if<std::int64_t>(&params[i])) {
                rc = sqlite3_bind_int64(stmt, index, *n);
            } else {
                const auto& s = std::get<std::string>(params[i]);
                rc = sqlite3_bind_text(stmt, index, s.data(), static_cast<int>(s.size()),
                                       SQLITE_TRANSIENT);
            }
            if (rc != SQLITE_OK) throw errorFrom(db_, rc, "bind");
        }
        Result result;
        for (;;) {
            const int rc = sqlite3_step(stmt);
            if (rc == SQLITE_DONE) break;
            if (rc != SQLITE_ROW) {
                DbError error = errorFrom(db_, rc, "statement");
                sqlite3_reset(stmt);
                throw error;
            }
            const int columns = sqlite3_column_count(stmt);
            std::vector<std::optional<std::string>> cells;
            cells.reserve(static_cast<std::size_t>(columns));
            for (int c = 0; c < columns; ++c) {
                if (sqlite3_column_type(stmt, c) == SQLITE_NULL) {
                    cells.emplace_back(std::nullopt);
                } else {
                    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                    cells.emplace_back(
                        std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, c))));
                }
            }
            result.rows.emplace_back(std::move(cells));
        }
        result.affected = sqlite3_changes(db_);
        sqlite3_reset(stmt);
        return result;
    }

    void execScript(std::string_view sql) override {
        char* message = nullptr;
        const std::string text(sql);
        const int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &message);
        if (rc != SQLITE_OK) {
            std::string detail = message ? message : sqlite3_errstr(rc);
            sqlite3_free(message);
            throw DbError(kindOf(rc), detail);
        }
    }

  private:
    void close() {
        for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
        statements_.clear();
        sqlite3_close(db_);
        db_ = nullptr;
    }

    sqlite3_stmt* prepare(std::string_view sql) {
        const std::string key(sql);
        if (auto it = statements_.find(key); it != statements_.end()) return it->second;
        sqlite3_stmt* stmt = nullptr;
        const int rc = sqlite3_prepare_v3(db_, key.c_str(), static_cast<int>(key.size()),
                                          SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
        if (rc != SQLITE_OK) throw errorFrom(db_, rc, "prepare");
        statements_.emplace(key, stmt);
        return stmt;
    }

    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> statements_;
};

SqliteStore::SqliteStore(std::string path, int connections, int busyTimeoutMs)
    : path_(std::move(path)), busyTimeoutMs_(busyTimeoutMs) {
    if (connections < 1) connections = 1;
    for (int i = 0; i < connections; ++i)
        idle_.push_back(std::make_unique<Connection>(path_, busyTimeoutMs_));
}

SqliteStore::~SqliteStore() = default;

std::unique_ptr<SqliteStore::Connection> SqliteStore::acquire() {
    std::unique_lock lock(mutex_);
    available_.wait(lock, [&] { return !idle_.empty(); });
    auto connection = std::move(idle_.back());
    idle_.pop_back();
    return connection;
}

void SqliteStore::release(std::unique_ptr<Connection> connection) {
    {
        std::lock_guard lock(mutex_);
        idle_.push_back(std::move(connection));
    }
    available_.notify_one();
}

void SqliteStore::run(const std::function<void(Tx&)>& fn, TxMode mode) {
    auto connection = acquire();
    struct Releaser {
        SqliteStore* store;
        std::unique_ptr<Connection>& connection;
        ~Releaser() { store->release(std::move(connection)); }
    } releaser{this, connection};

    // A busy database is tried again until the busy timeout has passed since the first try
    // (each try itself waits up to that long for the lock), so that a request fails within
    // about twice the timeout instead of waiting on.
    constexpr int kAttempts = 8;
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(busyTimeoutMs_);
    for (int attempt = 1;; ++attempt) {
        try {
            // Prepared once per connection, like every statement of exec().
            connection->exec(mode == TxMode::write ? "BEGIN IMMEDIATE" : "BEGIN", {});
            try {
                fn(*connection);
                connection->exec("COMMIT", {});
                return;
            } catch (...) {
                try {
                    connection->exec("ROLLBACK", {});
                } catch (const DbError&) {
                    // The transaction may already have been rolled back by SQLite itself.
                }
                throw;
            }
        } catch (const DbError& e) {
            const bool retry = (e.kind == DbError::Kind::transient &&
                                std::chrono::steady_clock::now() < deadline) ||
                               (e.kind == DbError::Kind::uniqueViolation && attempt <= 2);
            if (!retry || attempt >= kAttempts) throw;
            std::this_thread::sleep_for(std::chrono::milliseconds(attempt * 5));
        }
    }
}

}  // namespace kw::server::db
