#include "sim/SimAssets.hpp"

#include <fstream>
#include <sstream>

namespace kw::sim {

namespace fs = std::filesystem;

#ifndef KW_ASSETS_DIR
#error "KW_ASSETS_DIR must name the repository's assets folder"
#endif

SimAssets::SimAssets() : root_(KW_ASSETS_DIR) {}

SimAssets::SimAssets(fs::path root) : root_(std::move(root)) {}

std::optional<fs::path> SimAssets::locate(const std::string& path) const {
    const fs::path rel = fs::path(path).lexically_normal();
    if (path.empty() || rel.is_absolute() || rel.has_root_name() || rel.empty())
        return std::nullopt;
    if (*rel.begin() == "..") return std::nullopt;
    return root_ / rel;
}

std::optional<std::string> SimAssets::readText(const std::string& path) {
    reads_.push_back(path);
    if (auto it = overrides_.find(path); it != overrides_.end()) return it->second;
    auto file = locate(path);
    if (!file) return std::nullopt;
    std::error_code ec;
    if (!fs::is_regular_file(*file, ec)) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool SimAssets::exists(const std::string& path) {
    if (auto it = overrides_.find(path); it != overrides_.end()) return it->second.has_value();
    auto file = locate(path);
    std::error_code ec;
    return file && fs::is_regular_file(*file, ec);
}

void SimAssets::put(const std::string& path, std::string text) {
    overrides_[path] = std::move(text);
}

void SimAssets::hide(const std::string& path) {
    overrides_[path] = std::nullopt;
}

}  // namespace kw::sim
