// The offline category screen on the shipped resources: every visit fills each
// sub-category's 15 slots with fresh draws from the pool, pages show their texts and lock
// state, and a locked page is unlocked for its price from the stored coins.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "game/engine/View.hpp"
#include "game/engine/World.hpp"
#include "game/menu/EnglishDailyQuizQuetion.hpp"
#include "game/menu/SubCategory.hpp"
#include "game/model/StageData.hpp"
#include "sim/SimGame.hpp"

namespace kw {
namespace {

class OfflineTest : public ::testing::Test {
  protected:
    void open() {
        game.loadScreen("Off_Level");
        game.frame();
        game.frame();
        game.frame();
    }
    SubCategory& subcats() { return *SubCategory::instance(game.world()); }
    const std::vector<QueList>& pool() {
        return EnglishDailyQuizQuetion::instance(game.world())->Eng_Que;
    }
    void toPage(int p) {
        while (game.world().shared<ScrollSnapRectStatics>()._currentPage < p)
            game.click("Next_btn");
        game.frame();
    }

    sim::SimGame game;
};

TEST_F(OfflineTest, EachVisitDrawsEverySlotFromThePoolAfresh) {
    game.platform().random.queueInts({7, 498, 0});
    open();
    ASSERT_TRUE(game.shown("LevelMenu"));
    ASSERT_EQ(subcats().sub_cat.size(), 5u);
    ASSERT_GE(pool().size(), 499u);
    const auto& first = subcats().sub_cat[0].Que_List;
    EXPECT_EQ(first[0].que, pool()[7].que);
    EXPECT_EQ(first[0].ans, pool()[7].ans);
    EXPECT_EQ(first[1].options4, pool()[498].options4);
    EXPECT_EQ(first[2].que, pool()[0].que);
    EXPECT_EQ(game.view("SubCat_Contain").children().size(), 5u);

    game.platform().random.queueInts({42});
    open();
    EXPECT_EQ(subcats().sub_cat[0].Que_List[0].que, pool()[42].que);
}

TEST_F(OfflineTest, PagesShowTheirTextsAndStoredLockState) {
    game.platform().settings.setString("iscitylock4", "false");  // unlocked on an earlier visit
    open();
    EXPECT_EQ(game.text("CityName"), "Capitals");
    EXPECT_EQ(game.text("Win_Coin"), "1250");
    EXPECT_EQ(game.text("Win_Diamond"), "3");
    EXPECT_EQ(game.text("PlayBtntxt"), "50");
    EXPECT_EQ(game.text("UnlockBtntxt"), "0");
    // Free pages have no lock state and show unlocked; priced pages start locked.
    EXPECT_FALSE(game.platform().settings.hasKey("iscitylock0"));
    EXPECT_TRUE(game.shown("PlayBtn"));
    EXPECT_TRUE(game.shown("LevelDetails"));
    EXPECT_FALSE(game.shown("UnlockBtn"));
    toPage(1);
    EXPECT_EQ(game.text("UnlockBtntxt"), "500");
    EXPECT_TRUE(game.shown("UnlockBtn"));
    EXPECT_TRUE(game.shown("LevelLock"));
    EXPECT_FALSE(game.shown("PlayBtn"));
    EXPECT_FALSE(game.shown("LevelDetails"));
    toPage(4);
    EXPECT_TRUE(game.shown("PlayBtn"));
}

TEST_F(OfflineTest, UnlockingPaysFromTheStoredCoins) {
    auto& settings = game.platform().settings;
    settings.setInt("Coin", 499);
    open();
    toPage(1);  // price 500
    game.click("UnlockBtn");
    EXPECT_TRUE(game.shown("Ads_Coins_Panel"));
    EXPECT_EQ(settings.getInt("Coin"), 499);
    EXPECT_EQ(settings.getString("iscitylock1"), "true");

    settings.setInt("Coin", 500);
    game.click("UnlockBtn");
    EXPECT_EQ(settings.getInt("Coin"), 0);
    EXPECT_EQ(settings.getString("iscitylock1"), "false");
    game.frame();
    EXPECT_TRUE(game.shown("PlayBtn"));
    EXPECT_EQ(game.text("Coins_txt"), "0");
    EXPECT_EQ(game.platform().socket.emitCount("reqUnlockCat"), 0);

    open();  // the unlock is kept
    toPage(1);
    EXPECT_TRUE(game.shown("PlayBtn"));
}

}  // namespace
}  // namespace kw
