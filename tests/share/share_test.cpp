#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/share/NativeShareScript.hpp"
#include "tests/menu/main_menu_fixture.hpp"

namespace kw::test {
namespace {

using Sharing = MainMenuFixture;

TEST_F(Sharing, MenuSharesTheInvitationThroughEachApp) {
    const std::string text =
        "Hello Friends, Download the game on play store at https://store.example/kwelmora"
        "\nMy Refer code is : ASHA77";
    auto& p = game.platform();
    open();
    game.click("Refer_btn");
    const std::pair<const char*, const char*> shares[] = {
        {"Share_Whatsapp_btn", "openWhatsApp"},
        {"Share_Instagram_btn", "openInstagram"},
        {"Share_Facebook_btn", "openFacebookApp"}};
    for (const auto& [button, op] : shares) {
        SCOPED_TRACE(button);
        game.click(button);
        ASSERT_EQ(p.bridge.count(op), 1);
        EXPECT_EQ(p.bridge.last(op).args.at(0), text);
    }
    ASSERT_EQ(p.analytics.count("share"), 3);
    EXPECT_EQ(p.analytics.last("share").parameters,
              (std::map<std::string, std::string>{{"method", "ShareApp"}}));
}

TEST_F(Sharing, PictureShareWritesTheShippedPictureOnceAndSharesTheSameMessageAsTheText) {
    const std::string message =
        "Play Quiz And Win Reale Money\nDownload the game on play store at "
        "https://store.example/kwelmora\nMy Refer code is : ASHA77";
    auto& p = game.platform();
    p.device.setNow(std::chrono::sys_days{std::chrono::year{2024} / 3 / 15} +
                    std::chrono::hours{9} + std::chrono::minutes{30} + std::chrono::seconds{5});
    open();
    game.click("Refer_btn");
    game.frame();

    // Two taps within one frame make one share.
    game.click("Share_Image_btn");
    game.click("Share_Image_btn");
    EXPECT_EQ(p.bridge.count("shareText"), 0);  // the picture goes out at the end of the frame
    game.frame();
    ASSERT_EQ(p.bridge.count("shareText"), 1);
    const auto& picture = p.bridge.last("shareText");
    // Local time: UTC 09:30:05 at +5:30.
    const std::string path = p.device.dataPath() + "/2024-03-15-150005.png";
    EXPECT_EQ(picture.args, (std::vector<std::string>{"Kwelmora", message, path, ""}));
    EXPECT_TRUE(game.logged(path));
    std::ifstream written(path, std::ios::binary);
    std::ifstream shipped(std::filesystem::path(KW_ASSETS_DIR) / "pictures/English.png",
                          std::ios::binary);
    ASSERT_TRUE(written && shipped);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}),
              std::string(std::istreambuf_iterator<char>(shipped), {}));

    // A second share in the same second overwrites the same file.
    game.click("Share_Image_btn");
    game.frame();
    EXPECT_EQ(p.bridge.count("shareText"), 2);
    EXPECT_EQ(p.bridge.last("shareText").args.at(2), path);

    game.click("Share_Text_btn");
    EXPECT_EQ(p.bridge.last("shareText").args, (std::vector<std::string>{"", message, "", ""}));
}

TEST_F(Sharing, WithoutAShareServiceTheTextShareDoesNothingAndThePictureIsOnlyWritten) {
    auto& p = game.platform();
    p.device.setPlatformKind(platform::PlatformKind::Editor);
    open();
    game.click("Refer_btn");
    game.frame();
    game.click("Share_Text_btn");
    game.click("Share_Image_btn");
    game.frame();
    EXPECT_EQ(p.bridge.count("shareText"), 0);
    EXPECT_EQ(p.device.writtenFiles().size(), 1u);
}

}  // namespace
}  // namespace kw::test
