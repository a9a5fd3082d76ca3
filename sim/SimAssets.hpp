#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/platform/Device.hpp"

namespace kw::sim {

// The shipped files, read from the repository's assets folder, with in-memory files a
// test adds or hides on top. Paths are relative to the assets folder; one that climbs
// out of it, or is absolute, does not exist.
class SimAssets : public platform::Assets {
  public:
    SimAssets();
    explicit SimAssets(std::filesystem::path root);

    std::optional<std::string> readText(const std::string& path) override;
    bool exists(const std::string& path) override;

    // An in-memory file, in place of the shipped one if there is one.
    void put(const std::string& path, std::string text);
    // Makes the file missing, shipped or not.
    void hide(const std::string& path);
    // Removes the test's put or hide of the path.
    void reset(const std::string& path) { overrides_.erase(path); }

    const std::filesystem::path& root() const { return root_; }
    // Every path read, in order.
    const std::vector<std::string>& reads() const { return reads_; }

  private:
    std::optional<std::filesystem::path> locate(const std::string& path) const;

    std::filesystem::path root_;
    std::map<std::string, std::optional<std::string>> overrides_;
    std::vector<std::string> reads_;
};

}  // namespace kw::sim
