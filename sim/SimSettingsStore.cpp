/*
 * Keeps text and integer values in two maps and logs the game's writes in one list shared by both
 * kinds. The setters change a map and the log, while the presets and erase change only the maps,
 * so the log shows what the game itself stored.
 */
#include "sim/SimSettingsStore.hpp"

namespace kw::sim {

// Only the text map is searched: after setInt("a", 5), getString("a") still returns the fallback,
// although hasKey("a") is true.
std::string SimSettingsStore::getString(const std::string& key, const std::string& fallback) {
    auto it = texts_.find(key);
    return it == texts_.end() ? fallback : it->second;
}

void SimSettingsStore::setString(const std::string& key, const std::string& value) {
    texts_[key] = value;
    // Logged even when the value is unchanged, so two equal writes give two entries.
    writes_.push_back({key, false, value, 0});
}

int SimSettingsStore::getInt(const std::string& key, int fallback) {
    auto it = ints_.find(key);
    return it == ints_.end() ? fallback : it->second;
}

void SimSettingsStore::setInt(const std::string& key, int value) {
    ints_[key] = value;
    writes_.push_back({key, true, "", value});
}

bool SimSettingsStore::hasKey(const std::string& key) {
    return texts_.contains(key) || ints_.contains(key);
}

void SimSettingsStore::presetString(const std::string& key, const std::string& value) {
    texts_[key] = value;
}

void SimSettingsStore::presetInt(const std::string& key, int value) {
    ints_[key] = value;
}

void SimSettingsStore::erase(const std::string& key) {
    texts_.erase(key);
    ints_.erase(key);
}

// Unlike getString, this tells a missing key from one that holds an empty text.
std::optional<std::string> SimSettingsStore::text(const std::string& key) const {
    auto it = texts_.find(key);
    if (it == texts_.end()) return std::nullopt;
    return it->second;
}

std::optional<int> SimSettingsStore::integer(const std::string& key) const {
    auto it = ints_.find(key);
    if (it == ints_.end()) return std::nullopt;
    return it->second;
}

std::vector<SettingsWrite> SimSettingsStore::writesTo(const std::string& key) const {
    std::vector<SettingsWrite> out;
    for (const auto& w : writes_)
        if (w.key == key) out.push_back(w);
    return out;
}

}  // namespace kw::sim
