#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/engine/Screen.hpp"
#include "sim/SimGame.hpp"

namespace kw::test {
namespace {

constexpr const char* kDesign = R"({"name":"Lang","views":[
    {"name":"Panel","kind":"panel","active":false,
     "behaviours":[{"type":"ChangeLanguage",
       "UiImage":["Logo"],"EngUI":["pictures/logo_en.png"],"HindiUI":["pictures/logo_hi.png"],
       "UiText":["Title_txt","Play_txt"],"EngTxt":["Quiz","Play"],"HindTxt":["क्विज़","खेलें"]}],
     "children":[{"name":"Logo","kind":"image"},
                 {"name":"Title_txt","kind":"text","text":"design"},
                 {"name":"Play_txt","kind":"text","text":"design"}]}]})";

// The sets are swapped each time the view is shown, by the language stored at that time.
TEST(ChangeLanguage, SwapsPicturesAndTextsEachTimeItsViewIsShown) {
    sim::SimGame game;
    auto& p = game.platform();
    p.assets.put("screens/Lang.json", kDesign);
    game.loadScreen("Lang");
    game.frame();
    EXPECT_EQ(game.text("Title_txt"), "design");  // not shown yet

    struct Case {
        std::optional<std::string> stored;
        const char *logo, *title, *play;
    };
    const Case cases[] = {
        {std::nullopt, "asset:pictures/logo_en.png", "Quiz", "Play"},
        {"hindi", "asset:pictures/logo_hi.png", "क्विज़", "खेलें"},
        {"english", "asset:pictures/logo_en.png", "Quiz", "Play"},
        {"HINDI", "asset:pictures/logo_en.png", "Quiz", "Play"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.value_or("<absent>"));
        p.settings.erase("language");
        if (c.stored) p.settings.presetString("language", *c.stored);
        game.view("Panel").setActive(true);
        game.frame();
        EXPECT_EQ(game.view("Logo").image().source, c.logo);
        EXPECT_EQ(game.text("Title_txt"), c.title);
        EXPECT_EQ(game.text("Play_txt"), c.play);
        game.view("Panel").setActive(false);
    }
}

// Lists of unequal length or naming a missing view are faults of the design: the screen
// does not load.
TEST(ChangeLanguage, AFaultyDesignFailsTheScreenLoad) {
    const char* faults[] = {
        R"("UiText":["T"],"EngTxt":["a"],"HindTxt":[])",
        R"("UiText":["T"],"EngTxt":[],"HindTxt":["अ"])",
        R"("UiImage":["T"],"EngUI":["x.png"],"HindiUI":["y.png"])",  // not an image
        R"("UiText":["Missing"],"EngTxt":["a"],"HindTxt":["अ"])",
        R"("UiText":"T","EngTxt":["a"],"HindTxt":["अ"])",
    };
    for (const char* fault : faults) {
        SCOPED_TRACE(fault);
        sim::SimGame game;
        game.platform().assets.put(
            "screens/Bad.json",
            std::string(R"({"name":"Bad","behaviours":[{"type":"ChangeLanguage",)") + fault +
                R"(}],"views":[{"name":"T","kind":"text"}]})");
        EXPECT_THROW(game.loadScreen("Bad"), MissingView);
    }
}

}  // namespace
}  // namespace kw::test
