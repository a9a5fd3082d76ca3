// The entries of the category list: each main category's name and picture, and the
// entries to parts of the game still being built, which say so until their screen exists.
#include <gtest/gtest.h>

#include "game/quiz/LevelManager.hpp"
#include "game/shell/UnicodeToKrutidev.hpp"
#include "sim/SimHttpClient.hpp"
#include "tests/quiz/level_fixture.hpp"

namespace kw::test {
namespace {

class LevelEntriesTest : public LevelFixture {
  protected:
    void openCategories() {
        nlohmann::json list = nlohmann::json::array();
        list.push_back({{"name", "Daily Quiz"}, {"_id", "mc-daily"}, {"pic", kDailyPic}});
        list.push_back({{"name", "Countries"}, {"_id", "mc-world"}, {"pic", kWorldPic}});
        list.push_back({{"name", "देश-दुनिया"}, {"_id", "mc-hi"}, {"pic", ""}});
        game.platform().socket.deliver("resMainCategoryList", {{"maincat", list}});
        game.frame();
        game.frame();
        ASSERT_EQ(game.screenName(), "Level");
        game.advance(1.1);
        game.frame();  // the entries start: their pictures are asked for
    }
    View& entry(std::size_t i) { return *game.view("content").child(i); }

    static constexpr const char* kDailyPic = "http://pics.example/mc-daily.png";
    static constexpr const char* kWorldPic = "http://pics.example/mc-world.png";
};

TEST_F(LevelEntriesTest, EachCategoryShowsItsNameAndPicture) {
    game.platform().http.answer(kDailyPic, sim::SimHttpAnswer::image(256, 256));
    game.platform().http.answer(kWorldPic, sim::SimHttpAnswer::image(256, 256));
    openCategories();
    game.frame();
    EXPECT_EQ(entry(0).find("DailyName")->text(), "Daily Quiz");
    EXPECT_EQ(entry(0).find("DailyImg")->image(),
              sim::SimHttpClient::imageFor(kDailyPic, 256, 256));
    EXPECT_EQ(entry(1).find("MainCatItem_txt")->text(), "Countries");
    EXPECT_EQ(entry(1).find("MainCatItem_img")->image(),
              sim::SimHttpClient::imageFor(kWorldPic, 256, 256));
    // A category without a picture keeps its name and an empty picture (the look's own).
    EXPECT_EQ(entry(2).find("MainCatItem_txt")->text(), "देश-दुनिया");
    EXPECT_TRUE(entry(2).find("MainCatItem_img")->image().empty());
    EXPECT_EQ(game.platform().http.requestCount(kWorldPic), 1);
}

TEST_F(LevelEntriesTest, EntriesToScreensStillToComeSayItAndStayClosed) {
    struct Case {
        bool hindi;
        const char* label;
    };
    // The logo quiz and the daily round have their screens now: their entries are guarded
    // here as ones without a design.
    game.platform().assets.hide("screens/LogoQuiz.json");
    game.platform().assets.hide("screens/DailyQuiz.json");
    for (const Case c : {Case{false, "Coming soon"}, Case{true, "जल्द आ रहा है"}}) {
        SCOPED_TRACE(c.label);
        game.platform().settings.setString("language", c.hindi ? "hindi" : "english");
        game.loadScreen("LevelServices");
        openCategories();
        EXPECT_TRUE(game.shown("LogoQuiz_soon_txt"));
        // In Hindi the label is drawn in the legacy face (its hindiGlyph).
        const std::string shown =
            c.hindi ? UnicodeToKrutidev::UnicodeToKrutiDev(c.label) : std::string(c.label);
        EXPECT_EQ(game.text("LogoQuiz_soon_txt"), shown);
        EXPECT_FALSE(game.view("LogoQuiz_btn").interactable());
        EXPECT_TRUE(entry(0).find("DailySoon_txt")->activeInHierarchy());
        EXPECT_EQ(entry(0).find("DailySoon_txt")->text(), shown);
        EXPECT_FALSE(entry(0).find("DailyQuizItem_btn")->interactable());
        // A tap that reaches the logo quiz anyway leaves the player where they are.
        LevelManager::inst(game.world())->OpenLogoQuiz();
        game.frame();
        EXPECT_EQ(game.screenName(), "Level");
        EXPECT_TRUE(game.logged("Screen \"LogoQuiz\" has no design and cannot be loaded"));
    }
}

TEST_F(LevelEntriesTest, AnEntryOpensOnceItsScreenHasADesign) {
    game.platform().assets.put("screens/LogoQuiz.json",
                               R"({"name":"LogoQuiz","views":[{"name":"Logo_Root"}]})");
    game.platform().assets.put("screens/DailyQuiz.json",
                               R"({"name":"DailyQuiz","views":[{"name":"Daily_Root"}]})");
    openCategories();
    EXPECT_FALSE(game.view("LogoQuiz_soon_txt").activeSelf());
    EXPECT_FALSE(entry(0).find("DailySoon_txt")->activeSelf());
    EXPECT_TRUE(entry(0).find("DailyQuizItem_btn")->interactable());
    game.click("LogoQuiz_btn");
    game.frame();
    EXPECT_EQ(game.screenName(), "LogoQuiz");
}

}  // namespace
}  // namespace kw::test
