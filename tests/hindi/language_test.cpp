#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/shell/UnicodeToKrutidev.hpp"
#include "tests/menu/main_menu_fixture.hpp"

namespace kw::test {
namespace {

using Language = MainMenuFixture;

TEST_F(Language, SettingsPopupMarksTheStoredLanguage) {
    struct Case {
        std::optional<std::string> stored;
        bool english, hindi;  // radio marks; absent or unknown leaves the design's marks
        const char* engPicture;
    };
    const Case cases[] = {
        {"english", true, false, "asset:ui/menu/radio_on.png"},
        {"hindi", false, true, "asset:ui/menu/radio_off.png"},
        {std::nullopt, false, false, ""},
        {"Hindi", false, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.value_or("<absent>"));
        auto& settings = game.platform().settings;
        settings.erase("language");
        if (c.stored) settings.presetString("language", *c.stored);
        open();
        game.click("Setting_btn");
        EXPECT_TRUE(game.shown("SelectLanguage"));
        EXPECT_EQ(game.view("Eng_radio").activeSelf(), c.english);
        EXPECT_EQ(game.view("hindi_radio").activeSelf(), c.hindi);
        EXPECT_EQ(image("eng"), c.engPicture);
    }
}

// The choice is stored by the time "reqChangeLanguage" leaves, and the server's answer
// restarts the game, which then reads the new language.
TEST_F(Language, ChoosingALanguageStoresItSendsItAndRestartsOnTheAnswer) {
    auto& p = game.platform();
    record().ltype = "social";
    std::optional<std::string> storedWhenSent;
    p.socket.respond("reqChangeLanguage", [&](const nlohmann::json&) {
        storedWhenSent = p.settings.text("language");
        p.socket.deliver("resChangeLanguage", {{"status", true}});
    });
    open();
    game.click("Setting_btn");
    game.click("Hindi_btn");
    EXPECT_EQ(p.settings.text("language"), "hindi");
    EXPECT_EQ(game.restarts(), 0);

    ASSERT_TRUE(game.runUntil([&] { return game.restarts() == 1; }, 5));
    EXPECT_EQ(storedWhenSent, "hindi");
    EXPECT_EQ(p.socket.lastPayload("reqChangeLanguage"),
              (nlohmann::json{{"userid", "user-1"}, {"type", "social"}, {"language", "hindi"}}));
    EXPECT_EQ(p.bridge.count("restartApp"), 1);
    EXPECT_EQ(p.settings.text("language"), "hindi");
}

TEST_F(Language, NoRestartBeforeTheServerAnswers) {
    open();
    game.click("Setting_btn");
    game.click("English_btn");
    game.advance(3);
    EXPECT_EQ(sent("reqChangeLanguage"), 1);
    EXPECT_EQ(game.platform().socket.lastPayload("reqChangeLanguage").at("language"), "english");
    EXPECT_EQ(game.restarts(), 0);
    EXPECT_EQ(game.screenName(), "MainManu");
}

// The menu's labels follow the stored language, and the game name plays its language's clip.
TEST_F(Language, LabelsAndTitleAnimationFollowTheStoredLanguage) {
    struct Case {
        std::optional<std::string> stored;
        const char* play;
        const char* quitYes;
        const char* copied;
        const char* clip;
    };
    const Case cases[] = {
        {std::nullopt, "Play", "Yes", "Copied", "namequrecka"},
        {"english", "Play", "Yes", "Copied", "namequrecka"},
        {"hindi", "खेलें", "हाँ", "कॉपी हो गया", "hindi_namequreka"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.value_or("<absent>"));
        auto& settings = game.platform().settings;
        settings.erase("language");
        if (c.stored) settings.presetString("language", *c.stored);
        open();
        // In Hindi the shown labels are drawn in the legacy face: their texts are converted.
        const bool hindi = c.stored == "hindi";
        const auto shown = [&](const char* unicode) {
            return hindi ? UnicodeToKrutidev::UnicodeToKrutiDev(unicode) : std::string(unicode);
        };
        EXPECT_EQ(game.text("PlayBtn_btn_txt"), shown(c.play));
        // The quit panel is hidden: its labels convert when it is first shown.
        EXPECT_EQ(game.text("Quit_Yes_btn_txt"), c.quitYes);
        EXPECT_EQ(game.view("GameName_anim").playingClip(), c.clip);
        game.click("Refer_btn");
        game.click("Copy_btn");
        game.frame();  // the refer panel's labels convert at the end of the frame it shows in
        EXPECT_EQ(game.text("RefarcodeTxt"), shown(c.copied));
    }
}

}  // namespace
}  // namespace kw::test
