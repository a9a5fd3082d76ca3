#pragma once
#include <fstream>
#include <map>
#include <sstream>

#include "game/engine/World.hpp"

namespace kw::test {

// The few facilities the runtime itself reaches: assets from memory or the repo.
class MemoryAssets : public platform::Assets {
  public:
    std::map<std::string, std::string> files;
    bool fromRepo = false;
    std::optional<std::string> readText(const std::string& path) override {
        if (auto it = files.find(path); it != files.end()) return it->second;
        if (!fromRepo) return std::nullopt;
        std::ifstream in(std::string(KW_ASSETS_DIR) + "/" + path);
        if (!in) return std::nullopt;
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    bool exists(const std::string& path) override { return readText(path).has_value(); }
};

struct EnginePlatform {
    platform::EventQueue events;
    MemoryAssets assets;
    platform::Platform get() {
        platform::Platform p;
        p.events = &events;
        p.assets = &assets;
        return p;
    }
};

}  // namespace kw::test
