#pragma once
#include <map>
#include <string>

#include "game/platform/SettingsStore.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace kw::desktop {

// The settings store in one SQLite file. Every write is its own transaction committed
// with a full sync before the call returns, so a value written survives a crash or a
// kill right after. Reads come from a copy kept in memory, loaded when the file opens.
//
// A damaged file (SQLite finds it malformed, or it is no database) is moved aside, with
// its journal files, to "<file>.damaged-<UTC time>" and a fresh store starts in its
// place: the game then starts as on a fresh install. recovery() says what was done.
class SqliteSettings : public platform::SettingsStore {
  public:
    // Opens (creating when needed) the store; throws std::runtime_error when it cannot.
    explicit SqliteSettings(const std::string& file);
    ~SqliteSettings() override;
    SqliteSettings(const SqliteSettings&) = delete;
    SqliteSettings& operator=(const SqliteSettings&) = delete;

    std::string getString(const std::string& key, const std::string& fallback = "") override;
    void setString(const std::string& key, const std::string& value) override;
    int getInt(const std::string& key, int fallback = 0) override;
    void setInt(const std::string& key, int value) override;
    bool hasKey(const std::string& key) override;

    // What opening found and did about a damaged file (one line); empty when the file
    // was sound.
    const std::string& recovery() const { return recovery_; }
    // Where the damaged file went; empty when nothing was moved.
    const std::string& movedAside() const { return movedAside_; }

  private:
    void open(const std::string& file);
    void close();
    void exec(const char* sql);
    void load();
    bool write(const std::string& key, const char* kind, const std::string* text,
               const int* number);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    std::map<std::string, std::string> texts_;
    std::map<std::string, int> ints_;
    std::string recovery_;
    std::string movedAside_;
};

}  // namespace kw::desktop
