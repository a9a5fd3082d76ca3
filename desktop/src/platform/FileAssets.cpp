#include "desktop/src/platform/FileAssets.hpp"

#include <fstream>
#include <sstream>

namespace kw::desktop {

FileAssets::FileAssets(std::filesystem::path root) : root_(std::move(root)) {}

std::filesystem::path FileAssets::resolve(const std::string& path) const {
    const std::filesystem::path relative(path);
    if (path.empty() || relative.is_absolute() || relative.has_root_name()) return {};
    for (const auto& part : relative)
        if (part == "..") return {};
    return root_ / relative;
}

std::optional<std::string> FileAssets::readText(const std::string& path) {
    const auto file = resolve(path);
    if (file.empty()) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool FileAssets::exists(const std::string& path) {
    const auto file = resolve(path);
    std::error_code ec;
    return !file.empty() && std::filesystem::is_regular_file(file, ec);
}

}  // namespace kw::desktop
