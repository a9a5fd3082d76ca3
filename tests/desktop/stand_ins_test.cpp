#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "desktop/src/platform/DesktopBridge.hpp"
#include "desktop/src/platform/FileAssets.hpp"
#include "desktop/src/platform/QtAudioPlayer.hpp"
#include "tests/desktop/temp_dir.hpp"

namespace kw::desktop {
namespace {

std::string slurp(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(DesktopBridge, AShareGoesToTheClipboardAFileAndANotice) {
    test::TempDir dir;
    std::ofstream(dir / "English.png") << "png bytes";
    std::string clipboard, notice;
    int restarts = 0;
    DesktopBridge bridge(dir / "shares",
                         {[](const std::string&) {}, [&](const std::string& t) { clipboard = t; },
                          [&](const std::string& m) { notice = m; }, [&] { ++restarts; }});
    const std::string message =
        "Play Quiz And Win Reale Money\nDownload the game\nMy Refer code is : AB12";
    bridge.shareText("Kwelmora", message, (dir / "English.png").string());
    EXPECT_EQ(clipboard, message);
    const auto folder = bridge.lastShare();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(slurp(folder / "message.txt"), "Subject: Kwelmora\n\n" + message);
    EXPECT_EQ(slurp(folder / "English.png"), "png bytes");
    EXPECT_NE(notice.find(folder.string()), std::string::npos);

    // A second share in the same second keeps the first.
    bridge.shareText("", "again");
    EXPECT_NE(bridge.lastShare(), folder);
    EXPECT_EQ(slurp(bridge.lastShare() / "message.txt"), "again");
    EXPECT_EQ(slurp(folder / "message.txt"), "Subject: Kwelmora\n\n" + message);

    bridge.restartApp();
    EXPECT_EQ(restarts, 1);
}

// Without an audio device the player plays nothing but keeps each source's state, so the
// game's audio logic runs the same.
TEST(QtAudioPlayer, SilentPlayerKeepsTheStateOfItsSources) {
    test::TempDir dir;
    FileAssets assets(dir.path());
    QtAudioPlayer audio(assets, /*muted=*/true);
    ASSERT_TRUE(audio.silent());
    const auto music = audio.createSource();
    const auto sound = audio.createSource();
    EXPECT_NE(music, sound);
    EXPECT_FALSE(audio.isPlaying(music));
    audio.play(music);  // no clip yet: nothing to play
    EXPECT_FALSE(audio.isPlaying(music));
    audio.setClip(music, "sounds/Intro_bg.wav");
    audio.setLoop(music, true);
    audio.setVolume(music, 0.5f);
    audio.play(music);
    EXPECT_TRUE(audio.isPlaying(music));
    audio.pause(music);
    EXPECT_FALSE(audio.isPlaying(music));
    audio.play(music);
    audio.stop(music);
    EXPECT_FALSE(audio.isPlaying(music));
    audio.playOneShot(sound, "sounds/Win.wav", 1.0f);
    audio.play(12345);  // an unknown source is ignored
    EXPECT_FALSE(audio.isPlaying(12345));
}

}  // namespace
}  // namespace kw::desktop
