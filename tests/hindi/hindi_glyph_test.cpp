#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/engine/Screen.hpp"
#include "game/shell/HindiLabel.hpp"
#include "game/shell/UnicodeToKrutidev.hpp"
#include "sim/SimGame.hpp"

namespace kw::test {
namespace {

// A label that opts in, one in a hidden panel, one named through "hindiText", a language
// set that writes its own Hindi text into an opted-in label, labels the face cannot show
// (Latin letters), one with digits, and a label that does not opt in.
constexpr const char* kDesign = R"({"name":"Glyphs",
  "behaviours":[{"type":"ChangeLanguage","UiText":["Set_txt"],"EngTxt":["Play"],
                 "HindTxt":["खेलें"]}],
  "views":[
    {"name":"Title_txt","kind":"text","text":"हिन्दी","behaviours":[{"type":"hindiGlyph"}]},
    {"name":"Set_txt","kind":"text","text":"design","behaviours":[{"type":"hindiGlyph"}]},
    {"name":"Holder","kind":"node","behaviours":[{"type":"hindiGlyph","hindiText":"Named_txt"}]},
    {"name":"Named_txt","kind":"text","text":"कर्म"},
    {"name":"Plain_txt","kind":"text","text":"हिन्दी"},
    {"name":"Mixed_txt","kind":"text","text":"Facebook से जारी रखें","behaviours":[{"type":"hindiGlyph"}]},
    {"name":"English_txt","kind":"text","text":"Loading...","behaviours":[{"type":"hindiGlyph"}]},
    {"name":"Digits_txt","kind":"text","text":"100 x २","behaviours":[{"type":"hindiGlyph"}]},
    {"name":"Panel","kind":"panel","active":false,"children":[
      {"name":"Later_txt","kind":"text","text":"प्रश्न","behaviours":[{"type":"hindiGlyph"}]}]}]})";

std::string legacy(const std::string& unicode) {
    return UnicodeToKrutidev::UnicodeToKrutiDev(unicode);
}

struct HindiGlyph : ::testing::Test {
    sim::SimGame game;

    void open(std::optional<std::string> language) {
        game.platform().settings.erase("language");
        if (language) game.platform().settings.presetString("language", *language);
        game.platform().assets.put("screens/Glyphs.json", kDesign);
        game.loadScreen("Glyphs");
    }
};

// In Hindi every opted-in label is converted at the end of the frame its screen starts in,
// once however many frames follow, and is drawn in the legacy face from then on.
TEST_F(HindiGlyph, ConvertsOncePerScreenStartInHindi) {
    open("hindi");
    EXPECT_EQ(game.text("Title_txt"), "हिन्दी");  // before the first frame
    game.frame();
    for (int n = 0; n < 3; ++n, game.frame()) {
        EXPECT_EQ(game.text("Title_txt"), legacy("हिन्दी"));
        EXPECT_EQ(game.text("Set_txt"), legacy("खेलें"));
        EXPECT_EQ(game.text("Named_txt"), legacy("कर्म"));
        EXPECT_EQ(game.text("Plain_txt"), "हिन्दी");
        EXPECT_EQ(game.view("Title_txt").font(), hindi::LegacyFace);
        EXPECT_EQ(game.view("Plain_txt").font(), "");
        // Latin letters would come out as Devanagari pieces: such texts stay Unicode.
        EXPECT_EQ(game.text("Mixed_txt"), "Facebook से जारी रखें");
        EXPECT_EQ(game.text("English_txt"), "Loading...");
        EXPECT_EQ(game.view("English_txt").font(), "");
        EXPECT_EQ(game.text("Digits_txt"), legacy("100 x २"));
        EXPECT_EQ(game.view("Digits_txt").font(), hindi::LegacyFace);
    }
    // A label in a panel shown later starts, and converts, when it is first shown.
    EXPECT_EQ(game.text("Later_txt"), "प्रश्न");
    game.view("Panel").setActive(true);
    game.frame();
    EXPECT_EQ(game.text("Later_txt"), legacy("प्रश्न"));
    game.view("Panel").setActive(false);
    game.frame();
    game.view("Panel").setActive(true);
    game.frame();
    EXPECT_EQ(game.text("Later_txt"), legacy("प्रश्न"));

    // A new start of the screen converts its fresh labels once again.
    game.loadScreen("Glyphs");
    game.frame();
    game.frame();
    EXPECT_EQ(game.text("Title_txt"), legacy("हिन्दी"));
}

// In English, with no stored language, or with an unknown one, no label changes.
TEST_F(HindiGlyph, DoesNothingOutsideHindi) {
    const std::optional<std::string> languages[] = {"english", std::nullopt, "Hindi"};
    for (const auto& language : languages) {
        SCOPED_TRACE(language.value_or("<absent>"));
        open(language);
        game.frame();
        game.frame();
        EXPECT_EQ(game.text("Title_txt"), "हिन्दी");
        EXPECT_EQ(game.text("Set_txt"), "Play");
        EXPECT_EQ(game.text("Named_txt"), "कर्म");
        EXPECT_EQ(game.view("Title_txt").font(), "");
    }
}

// A Hindi text written later to a converted label arrives converted, so it reads right in
// the legacy face; a label that does not opt in keeps Unicode.
TEST_F(HindiGlyph, LaterTextsOfAConvertedLabelAreConverted) {
    open("hindi");
    game.frame();
    hindi::SetLabel(game.view("Title_txt"), "कॉपी हो गया");
    hindi::SetLabel(game.view("Plain_txt"), "कॉपी हो गया");
    EXPECT_EQ(game.text("Title_txt"), legacy("कॉपी हो गया"));
    EXPECT_EQ(game.text("Plain_txt"), "कॉपी हो गया");
    // A text the legacy face cannot show (an English message, a name) would come out as
    // Devanagari pieces: the label goes back to the default face with the Unicode text.
    hindi::SetLabel(game.view("Title_txt"), "Internet !");
    EXPECT_EQ(game.text("Title_txt"), "Internet !");
    EXPECT_EQ(game.view("Title_txt").font(), "");
    EXPECT_EQ(hindi::LabelText(game.view("Digits_txt"), "Asha"), "Asha");
    hindi::SetLabel(game.view("Title_txt"), "ठीक है");
    EXPECT_EQ(game.text("Title_txt"), "ठीक है");
}

TEST(HindiGlyphDesign, ALabelThatIsNoTextFailsTheScreenLoad) {
    for (const char* fault :
         {R"({"type":"hindiGlyph"})", R"({"type":"hindiGlyph","hindiText":"Nope"})"}) {
        SCOPED_TRACE(fault);
        sim::SimGame game;
        game.platform().assets.put(
            "screens/Bad.json",
            std::string(R"({"name":"Bad","views":[{"name":"N","kind":"node","behaviours":[)") +
                fault + "]}]}");
        EXPECT_THROW(game.loadScreen("Bad"), MissingView);
    }
}

}  // namespace
}  // namespace kw::test
