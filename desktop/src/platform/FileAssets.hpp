#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "game/platform/Device.hpp"

namespace kw::desktop {

// Files that ship with the game, read from the assets folder. Paths are relative and may
// not leave the folder.
class FileAssets : public platform::Assets {
  public:
    explicit FileAssets(std::filesystem::path root);
    std::optional<std::string> readText(const std::string& path) override;
    bool exists(const std::string& path) override;

    const std::filesystem::path& root() const { return root_; }
    // The absolute file of an asset path; empty when the path is not a safe relative one.
    std::filesystem::path resolve(const std::string& path) const;

  private:
    std::filesystem::path root_;
};

}  // namespace kw::desktop
