#include "desktop/src/platform/SqliteSettings.hpp"

#include <sqlite3.h>

#include <cstdio>
#include <stdexcept>

namespace kw::desktop {

namespace {
constexpr const char* kText = "text";
constexpr const char* kInt = "int";
}  // namespace

SqliteSettings::SqliteSettings(const std::string& file) {
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw std::runtime_error("cannot open the settings store " + file + ": " + why);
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
        if (sqlite3_prepare_v2(db_,
                               "INSERT INTO settings (key, kind, value) VALUES (?1, ?2, ?3)"
                               " ON CONFLICT (key, kind) DO UPDATE SET value = excluded.value",
                               -1, &upsert_, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
        load();
    } catch (const std::exception& e) {
        sqlite3_finalize(upsert_);
        sqlite3_close(db_);
        db_ = nullptr;
        throw std::runtime_error("cannot prepare the settings store " + file + ": " + e.what());
    }
}

SqliteSettings::~SqliteSettings() {
    sqlite3_finalize(upsert_);
    sqlite3_close(db_);
}

void SqliteSettings::exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string why = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error(why);
    }
}

void SqliteSettings::load() {
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM settings", -1, &select, nullptr) !=
        SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db_));
    while (sqlite3_step(select) == SQLITE_ROW) {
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
