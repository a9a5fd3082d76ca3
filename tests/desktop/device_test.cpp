#include <gtest/gtest.h>

#include <fstream>

#include "desktop/src/platform/DesktopDevice.hpp"
#include "desktop/src/platform/FileAssets.hpp"
#include "desktop/src/platform/InstallationId.hpp"
#include "tests/desktop/temp_dir.hpp"

namespace kw::desktop {
namespace {

TEST(InstallationId, OneStableIdServesAsBothDeviceIdAndAddress) {
    test::TempDir dir;
    std::string first;
    {
        InstallationId id(dir.path());
        first = id.value();
        EXPECT_EQ(first.size(), 32u);
        EXPECT_EQ(id.macAddress(), first);
    }
    InstallationId again(dir.path());
    EXPECT_EQ(again.value(), first);

    // The device reports the same id as its unique identifier.
    FrameQueue queue;
    Reachability reachability(true);
    DesktopDevice device(queue, reachability, again, {dir.path(), dir / "pictures"}, "1.7");
    EXPECT_EQ(device.uniqueId(), again.macAddress());

    test::TempDir other;
    EXPECT_NE(InstallationId(other.path()).value(), first);
}

TEST(InstallationId, ADamagedIdFileIsReplaced) {
    test::TempDir dir;
    std::ofstream(dir / "installation-id") << "not an id\n";
    InstallationId id(dir.path());
    EXPECT_EQ(id.value().size(), 32u);
    EXPECT_EQ(InstallationId(dir.path()).value(), id.value());
}

TEST(DesktopDevice, WritesFilesOnlyInsideItsFolders) {
    test::TempDir dir;
    std::filesystem::create_directories(dir / "data");
    FrameQueue queue;
    Reachability reachability(true);
    InstallationId id(dir / "data");
    DesktopDevice device(queue, reachability, id, {dir / "data", dir / "pictures"}, "1.7");
    const std::vector<unsigned char> bytes{'p', 'n', 'g'};

    EXPECT_TRUE(device.writeFile((dir / "data" / "shot.png").string(), bytes));
    EXPECT_TRUE(device.writeFile((dir / "pictures" / "Kw" / "shot.png").string(), bytes));
    EXPECT_TRUE(std::filesystem::exists(dir / "pictures" / "Kw" / "shot.png"));
    for (const auto& outside :
         {(dir / "elsewhere.png").string(), (dir / "data" / ".." / "escape.png").string(),
          (dir / "database" / "x.png").string(), (dir / "data").string()})
        EXPECT_FALSE(device.writeFile(outside, bytes)) << outside;
    EXPECT_FALSE(std::filesystem::exists(dir / "escape.png"));
}

TEST(DesktopDevice, ForcedOfflineIsNeverReachable) {
    test::TempDir dir;
    FrameQueue queue;
    Reachability offline(true);
    InstallationId id(dir.path());
    DesktopDevice device(queue, offline, id, {dir.path(), dir.path()}, "1.7");
    EXPECT_FALSE(device.isReachable());
}

TEST(FileAssets, ReadsOnlyBelowItsFolder) {
    test::TempDir dir;
    std::filesystem::create_directories(dir / "assets" / "screens");
    std::ofstream(dir / "assets" / "screens" / "Start.json") << "{}";
    std::ofstream(dir / "secret.txt") << "no";
    FileAssets assets(dir / "assets");
    EXPECT_EQ(assets.readText("screens/Start.json"), "{}");
    EXPECT_TRUE(assets.exists("screens/Start.json"));
    EXPECT_FALSE(assets.exists("screens"));
    for (const char* bad : {"../secret.txt", "screens/../../secret.txt", "/etc/passwd", ""})
        EXPECT_FALSE(assets.readText(bad).has_value()) << bad;
}

TEST(FrameQueue, DropsWorkOfAnEarlierWorld) {
    FrameQueue queue;
    std::vector<int> ran;
    queue.post([&] { ran.push_back(1); });
    queue.newWorld();
    queue.post([&] { ran.push_back(2); });
    queue.events().drain();
    EXPECT_EQ(ran, std::vector<int>{2});
}

}  // namespace
}  // namespace kw::desktop
