#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/platform/SettingsStore.hpp"

namespace kw::sim {

// One write to the store, in the order the game made them.
struct SettingsWrite {
    std::string key;
    bool isInt = false;
    std::string text;  // the value of a text write
    int number = 0;    // the value of an integer write
};

// The settings store in memory. Text and integer values live in separate maps, as on
// the device. It outlives a World, so a restart of the game keeps what was stored.
class SimSettingsStore : public platform::SettingsStore {
  public:
    std::string getString(const std::string& key, const std::string& fallback = "") override;
    void setString(const std::string& key, const std::string& value) override;
    int getInt(const std::string& key, int fallback = 0) override;
    void setInt(const std::string& key, int value) override;
    bool hasKey(const std::string& key) override;

    // Pre-fills a value as if an earlier run had stored it; not recorded as a write.
    void presetString(const std::string& key, const std::string& value);
    void presetInt(const std::string& key, int value);
    // Removes both values of the key (a fresh install for that key).
    void erase(const std::string& key);

    std::optional<std::string> text(const std::string& key) const;
    std::optional<int> integer(const std::string& key) const;
    const std::map<std::string, std::string>& texts() const { return texts_; }
    const std::map<std::string, int>& integers() const { return ints_; }

    const std::vector<SettingsWrite>& writes() const { return writes_; }
    std::vector<SettingsWrite> writesTo(const std::string& key) const;
    void clearWrites() { writes_.clear(); }

  private:
    std::map<std::string, std::string> texts_;
    std::map<std::string, int> ints_;
    std::vector<SettingsWrite> writes_;
};

}  // namespace kw::sim
