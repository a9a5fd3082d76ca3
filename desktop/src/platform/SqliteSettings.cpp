#include "desktop/src/platform/SqliteSettings.hpp"

#include <sqlite3.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <stdexcept>

namespace kw::desktop {

namespace {
constexpr const char* kText = "text";
constexpr const char* kInt = "int";

// A fault of SQLite with its result code, so that a damaged file can be told apart from
// other failures (a full disk, a folder without write access).
class SqliteError : public std::runtime_error {
  public:
    SqliteError(int code, const std::string& what) : std::runtime_error(what), code_(code) {}
    bool damaged() const {
        const int primary = code_ & 0xFF;
        return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
    }

  private:
    int code_;
};

std::string utcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &utc);
    return buffer;
}

}  // namespace

SqliteSettings::SqliteSettings(const std::string& file) {
    try {
        open(file);
        return;
    } catch (const SqliteError& e) {
        if (!e.damaged())
            throw std::runtime_error("cannot open the settings store " + file + ": " + e.what());
        recovery_ = e.what();
    }
    // Moved aside, not deleted: the player's old settings can still be looked at.
    namespace fs = std::filesystem;
    std::string aside = file + ".damaged-" + utcStamp();
    for (int n = 2; fs::exists(aside); ++n)
        aside = file + ".damaged-" + utcStamp() + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec)
        throw std::runtime_error("the settings store " + file + " is damaged (" + recovery_ +
                                 ") and cannot be moved aside: " + ec.message());
    for (const char* journal : {"-wal", "-shm", "-journal"}) {
        std::error_code ignored;
        if (fs::exists(file + journal, ignored))
            fs::rename(file + journal, aside + journal, ignored);
    }
    movedAside_ = aside;
    recovery_ = "the settings store " + file + " was damaged (" + recovery_ + "); moved it to " +
                aside + " and started afresh";
    try {
        open(file);
    } catch (const SqliteError& e) {
        throw std::runtime_error("cannot open the settings store " + file + ": " + e.what());
    }
}

void SqliteSettings::open(const std::string& file) {
    const int rc =
        sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        close();
        throw SqliteError(rc, why);
    }
    sqlite3_busy_timeout(db_, 5000);
    try {
        // WAL with a full sync makes each commit durable once sqlite3_step returns.
        exec("PRAGMA journal_mode=WAL");
        exec("PRAGMA synchronous=FULL");
        exec(
            "CREATE TABLE IF NOT EXISTS settings ("
            " key TEXT NOT NULL,"
            " kind TEXT NOT NULL CHECK (kind IN ('text', 'int')),"
            " value NOT NULL,"
            " PRIMARY KEY (key, kind))");
        // A damaged page may lie outside what the load reads: the whole file is checked.
        std::string verdict;
        char* error = nullptr;
        const int checked = sqlite3_exec(
            db_, "PRAGMA quick_check",
            [](void* out, int, char** values, char**) {
                auto& text = *static_cast<std::string*>(out);
                if (text.empty() && values[0]) text = values[0];
                return 0;
            },
            &verdict, &error);
        if (checked != SQLITE_OK) {
            std::string why = error ? error : sqlite3_errmsg(db_);
            sqlite3_free(error);
            throw SqliteError(checked, why);
        }
        if (verdict != "ok") throw SqliteError(SQLITE_CORRUPT, "integrity check: " + verdict);
        const int prepared =
            sqlite3_prepare_v2(db_,
                               "INSERT INTO settings (key, kind, value) VALUES (?1, ?2, ?3)"
                               " ON CONFLICT (key, kind) DO UPDATE SET value = excluded.value",
                               -1, &upsert_, nullptr);
        if (prepared != SQLITE_OK) throw SqliteError(prepared, sqlite3_errmsg(db_));
        load();
    } catch (const SqliteError&) {
        close();
        throw;
    }
}

void SqliteSettings::close() {
    sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    sqlite3_close(db_);
    db_ = nullptr;
    texts_.clear();
    ints_.clear();
}

SqliteSettings::~SqliteSettings() {
    sqlite3_finalize(upsert_);
    sqlite3_close(db_);
}

void SqliteSettings::exec(const char* sql) {
    char* error = nullptr;
    if (const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &error); rc != SQLITE_OK) {
        std::string why = error ? error : "unknown error";
        sqlite3_free(error);
        throw SqliteError(rc, why);
    }
}

void SqliteSettings::load() {
    sqlite3_stmt* select = nullptr;
    if (const int rc =
            sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM settings", -1, &select, nullptr);
        rc != SQLITE_OK)
        throw SqliteError(rc, sqlite3_errmsg(db_));
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        const auto* kind = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
        if (!key || !kind) continue;
        if (std::string(kind) == kInt) {
            ints_[key] = sqlite3_column_int(select, 2);
        } else {
            const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
            const int size = sqlite3_column_bytes(select, 2);
            texts_[key] = value ? std::string(value, static_cast<std::size_t>(size)) : "";
        }
    }
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) throw SqliteError(rc, sqlite3_errmsg(db_));
}

bool SqliteSettings::write(const std::string& key, const char* kind, const std::string* text,
                           const int* number) {
    sqlite3_reset(upsert_);
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(upsert_, 2, kind, -1, SQLITE_STATIC);
    if (text)
        sqlite3_bind_text(upsert_, 3, text->data(), static_cast<int>(text->size()),
                          SQLITE_TRANSIENT);
    else
        sqlite3_bind_int(upsert_, 3, *number);
    const int rc = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    if (rc != SQLITE_DONE) {
        std::fprintf(stderr, "settings: could not store \"%s\": %s\n", key.c_str(),
                     sqlite3_errmsg(db_));
        return false;
    }
    return true;
}

std::string SqliteSettings::getString(const std::string& key, const std::string& fallback) {
    auto it = texts_.find(key);
    return it == texts_.end() ? fallback : it->second;
}

void SqliteSettings::setString(const std::string& key, const std::string& value) {
    auto it = texts_.find(key);
    if (it != texts_.end() && it->second == value) return;
    write(key, kText, &value, nullptr);
    texts_[key] = value;
}

int SqliteSettings::getInt(const std::string& key, int fallback) {
    auto it = ints_.find(key);
    return it == ints_.end() ? fallback : it->second;
}

void SqliteSettings::setInt(const std::string& key, int value) {
    auto it = ints_.find(key);
    if (it != ints_.end() && it->second == value) return;
    write(key, kInt, nullptr, &value);
    ints_[key] = value;
}

bool SqliteSettings::hasKey(const std::string& key) {
    return texts_.count(key) > 0 || ints_.count(key) > 0;
}

}  // namespace kw::desktop
