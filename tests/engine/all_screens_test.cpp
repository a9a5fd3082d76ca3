#include <gtest/gtest.h>

#include <filesystem>

#include "game/engine/ScreenLoader.hpp"
#include "tests/engine/test_platform.hpp"

namespace kw {
namespace {

// Every shipped screen design parses, and every behaviour on it finds the views it
// needs. A missing or misnamed view is a fault of the design that this catches.
TEST(AllScreens, EveryDesignLoadsAndBinds) {
    const std::filesystem::path dir = std::filesystem::path(KW_ASSETS_DIR) / "screens";
    if (!std::filesystem::exists(dir)) GTEST_SKIP() << "no screens yet";
    int loaded = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".json") continue;
        const std::string name = entry.path().stem().string();
        test::EnginePlatform platform;
        platform.assets.fromRepo = true;
        World world(platform.get());
        auto design = world.screenDesign(name);
        // Bind every behaviour, shown or not, without waking them (which would
        // reach platform facilities this fixture does not have).
        auto screen = ScreenLoader::build(world, name, design);
        for (auto& b : screen->behaviours()) {
            SCOPED_TRACE(name + " / " + b->typeName());
            EXPECT_NO_THROW(b->bind());
        }
        ++loaded;
    }
    if (loaded == 0) GTEST_SKIP() << "no screens yet";
}

}  // namespace
}  // namespace kw
