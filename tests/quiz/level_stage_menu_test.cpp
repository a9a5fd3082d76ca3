// The category list and the stage menu of "Level": the list build, the sub-category request
// of each button, the stage texts and lock state (found by the stage's id in the account's
// unlock list), the entry fee charged locally or refused, free play by video, the unlock and
// its answer, the stage menu reachable from "GamePlay", and a second category on the same
// screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/engine/View.hpp"
#include "game/platform/AdNetwork.hpp"
#include "game/quiz/LevelManuManagment.hpp"
#include "game/shell/ShellTargets.hpp"
#include "tests/quiz/level_fixture.hpp"

namespace kw::test {
namespace {

nlohmann::json Stages(const std::vector<std::pair<int, int>>& feeAndPrice) {
    nlohmann::json list = nlohmann::json::array();
    for (std::size_t i = 0; i < feeAndPrice.size(); ++i)
        list.push_back(
            LevelFixture::stage(static_cast<int>(i), feeAndPrice[i].first, feeAndPrice[i].second));
    return list;
}

std::vector<Unlock> Unlocks(const std::vector<std::pair<std::string, bool>>& entries) {
    std::vector<Unlock> list;
    for (const auto& [catid, flag] : entries) list.push_back({catid, flag, 0});
    return list;
}

TEST(StageLock, TheUnlockEntryIsFoundByTheStageId) {
    const auto account = Unlocks({{"x9", true}, {"s1", true}, {"s0", false}, {"s4", true}});
    EXPECT_EQ(StageUnlocked(account, "s1"), true);  // not at index 1 of the list
    EXPECT_EQ(StageUnlocked(account, "s4"), true);
    EXPECT_EQ(StageUnlocked(account, "s0"), false);              // its flag says locked
    EXPECT_EQ(StageUnlocked(account, "s2"), false);              // no entry: locked
    EXPECT_EQ(StageUnlocked(account, ""), std::nullopt);         // a stage without id
    EXPECT_EQ(StageUnlocked(std::nullopt, "s1"), std::nullopt);  // no list yet
    EXPECT_EQ(StageUnlocked(std::vector<Unlock>{}, "s1"), std::nullopt);
}

class StageMenuTest : public LevelFixture {};

TEST_F(StageMenuTest, TheListHoldsTheDailyEntryAndOneButtonPerFurtherCategory) {
    struct Case {
        int categories;
        std::size_t items;
        bool scrolls;
    };
    for (const Case c :
         {Case{0, 0, false}, Case{1, 1, false}, Case{2, 2, false}, Case{3, 3, true}}) {
        SCOPED_TRACE(c.categories);
        game.loadScreen("LevelServices");
        openLevel(c.categories);
        EXPECT_EQ(game.view("content").children().size(), c.items);
        EXPECT_EQ(game.view("MainCatScrollRect").interactable(), c.scrolls);
        EXPECT_FALSE(game.shown("Loding_Panel"));
        if (c.categories > 0) {
            EXPECT_EQ(game.view("content").child(0)->find("DailyName")->text(), "Cat 0");
        }
    }
    // Every button asks for the sub-categories of its own category.
    View& content = game.view("content");
    content.child(2)->find("MainCatItem_btn")->click();
    content.child(1)->find("MainCatItem_btn")->click();
    flush();
    const auto sent = game.platform().socket.emitted("reqSubCategoryList");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].payload, (nlohmann::json{{"mid", "m2"}, {"userid", "user-1"}}));
    EXPECT_EQ(sent[1].payload["mid"], "m1");
}

TEST_F(StageMenuTest, TheSelectedStageShowsItsTextsAndItsOwnUnlockEntry) {
    // The account's list covers other categories too and is in no stage order.
    record().unlock = Unlocks({{"s1", true}, {"s2", false}, {"s0", true}});
    openLevel();
    openStages(Stages({{50, 0}, {2500, 1200}, {100, 300}}));
    EXPECT_TRUE(game.shown("QuizSubCatPanel"));
    EXPECT_FALSE(game.shown("MainCatPanel"));
    EXPECT_EQ(game.view("City_Contain").children().size(), 3u);
    EXPECT_EQ(game.view("City_Dots").children().size(), 3u);
    auto& lists = game.world().shared<LevelManuManagmentStatics>();
    EXPECT_EQ(lists.EntryValues, (std::vector<int>{50, 2500, 100}));
    EXPECT_EQ(lists.dataCount, 3);
    EXPECT_EQ(lists.LevelQValueList[1].Q_value[13], 141);
    EXPECT_EQ(game.platform().settings.getString("0StageLock"), "No");

    struct Shown {
        std::string name, coins, fee, price;
        bool unlocked;
    };
    const std::vector<Shown> pages = {{"Stage 0", "1K", "50", "0", true},
                                      {"Stage 1", "1K", "2K", "1K", true},
                                      {"Stage 2", "1K", "100", "300", false}};
    for (std::size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(p);
        if (p > 0) game.click("Next_btn");
        game.frame();
        EXPECT_EQ(page(), static_cast<int>(p));
        EXPECT_EQ(game.text("CityName_txt"), pages[p].name);
        EXPECT_EQ(game.text("UpToWinCoins_txt"), pages[p].coins);
        EXPECT_EQ(game.text("UpToWinDimond_txt"), "3");
        EXPECT_EQ(game.text("PlayBtn_txt"), pages[p].fee);
        EXPECT_EQ(game.text("UnlockBtn_txt"), pages[p].price);
        EXPECT_EQ(game.shown("PlayBtn_btn"), pages[p].unlocked);
        EXPECT_EQ(game.shown("Unlock_btn"), !pages[p].unlocked);
        EXPECT_EQ(game.shown("LockStage"), !pages[p].unlocked);
    }
}

TEST_F(StageMenuTest, TheFeeIsChargedLocallyOrRefusedWithTheCoinsOffer) {
    struct Case {
        int coins, fee;
        bool enters;
    };
    for (const Case c : {Case{99, 100, false}, Case{100, 100, true}, Case{0, 0, false},
                         Case{-5, 0, false}, Case{5000, 100, true}}) {
        SCOPED_TRACE(std::to_string(c.coins) + " coins, fee " + std::to_string(c.fee));
        game.loadScreen("LevelServices");
        record().unlock = Unlocks({{"s0", true}});
        record().CoinsCounter = c.coins;
        openLevel();
        openStages(Stages({{c.fee, 0}}));
        const int before = game.platform().socket.emitCount("reqQuesionBank");
        game.click("PlayBtn_btn");
        game.frame();
        flush();
        EXPECT_EQ(game.screenName(), c.enters ? "GamePlay" : "Level");
        EXPECT_EQ(record().CoinsCounter, c.enters ? c.coins - c.fee : c.coins);
        EXPECT_EQ(game.platform().socket.emitCount("reqQuesionBank"), before + (c.enters ? 1 : 0));
        if (c.enters) {
            auto sent = game.platform().socket.lastPayload("reqQuesionBank");
            EXPECT_TRUE(sent["requestid"].is_string());  // the fee is charged once
            sent.erase("requestid");
            EXPECT_EQ(sent, (nlohmann::json{{"userid", "user-1"},
                                            {"subcat", "s0"},
                                            {"qtype", "q0"},
                                            {"entryfee", c.fee},
                                            {"ltype", "guest"},
                                            {"language", "english"}}));
        } else {
            EXPECT_TRUE(game.shown("Ads_Coins_Panel"));
        }
    }
}

TEST_F(StageMenuTest, FreePlayEntersOnlyOnceTheVideoIsEarnedAndSkipsTheInterstitial) {
    record().unlock = Unlocks({{"s0", true}});
    record().CoinsCounter = 300;
    openLevel();
    openStages(Stages({{100, 0}}));
    auto& ads = game.platform().ads;
    const int interstitials = ads.count("show", platform::AdKind::Interstitial);

    ads.setOutcome(sim::SimAdOutcome::ClosedEarly);
    game.click("FreePlay_btn");
    game.advance(0.5);
    EXPECT_EQ(game.screenName(), "Level");
    EXPECT_EQ(record().CoinsCounter, 300);

    ads.setOutcome(sim::SimAdOutcome::Watched);
    game.click("FreePlay_btn");
    game.advance(0.5);
    flush();
    EXPECT_EQ(game.screenName(), "GamePlay");
    EXPECT_EQ(record().CoinsCounter, 200);  // the fee is charged after the video as well
    EXPECT_EQ(game.platform().socket.emitCount("reqQuesionBank"), 1);
    EXPECT_EQ(ads.count("show", platform::AdKind::Interstitial), interstitials);
}

TEST_F(StageMenuTest, TheStageMenuStaysReachableOnGamePlayForTheReplay) {
    record().unlock = Unlocks({{"s0", true}, {"s1", true}});
    record().CoinsCounter = 1000;
    openLevel();
    openStages(Stages({{50, 0}, {300, 0}}));
    game.click("Next_btn");
    game.frame();
    game.click("PlayBtn_btn");
    game.frame();
    ASSERT_EQ(game.screenName(), "GamePlay");
    EXPECT_EQ(record().CoinsCounter, 700);

    auto* stages = game.world().instance<StageMenu>();
    ASSERT_NE(stages, nullptr);
    EXPECT_EQ(stages->SelectedEntryFee(), 300);
    stages->Play_btn(true);  // the loss panel's replay
    game.frame();
    flush();
    EXPECT_EQ(record().CoinsCounter, 400);
    EXPECT_EQ(game.platform().socket.emitCount("reqQuesionBank"), 2);
    EXPECT_EQ(game.platform().socket.lastPayload("reqQuesionBank")["subcat"], "s1");

    record().CoinsCounter = 299;
    stages->Play_btn(true);
    EXPECT_TRUE(game.shown("Ads_Coins_Panel"));  // the offer of the screen on show
    EXPECT_EQ(record().CoinsCounter, 299);
}

TEST_F(StageMenuTest, UnlockingPaysThePriceAndTheAnswerReplacesBalanceAndUnlockList) {
    record().unlock = Unlocks({{"s0", false}});
    record().CoinsCounter = 1200;
    openLevel();
    openStages(Stages({{100, 1200}}));
    EXPECT_TRUE(game.shown("Unlock_btn"));
    game.click("Unlock_btn");
    flush();
    EXPECT_EQ(record().CoinsCounter, 0);
    auto sent = game.platform().socket.lastPayload("reqUnlockCat");
    EXPECT_TRUE(sent["requestid"].is_string());  // the price is charged once
    sent.erase("requestid");
    EXPECT_EQ(sent, (nlohmann::json{{"userid", "user-1"},
                                    {"subcat", "s0"},
                                    {"coin", 1200},
                                    {"ctype", "UnlockCat"},
                                    {"ltype", "guest"}}));

    // A coin given as text stops the answer before anything changes.
    game.platform().socket.deliver(
        "resUnlockCat",
        {{"data", {{"coin", "70"}, {"unlock", {{{"catid", "s0"}, {"flag", true}}}}}}});
    game.frame();
    game.frame();
    EXPECT_EQ(record().CoinsCounter, 0);
    EXPECT_TRUE(game.shown("Unlock_btn"));

    game.platform().socket.deliver(
        "resUnlockCat",
        {{"data",
          {{"coin", 70},
           {"unlock", {{{"catid", "x1"}, {"flag", false}}, {{"catid", "s0"}, {"flag", true}}}}}}});
    game.frame();
    game.frame();
    EXPECT_EQ(record().CoinsCounter, 70);
    EXPECT_TRUE(game.shown("PlayBtn_btn"));
    EXPECT_FALSE(game.shown("LockStage"));

    // Without the price (or with no coins at all) the offer shows and nothing is sent.
    record().unlock = Unlocks({{"s0", false}});
    game.frame();
    game.click("Unlock_btn");
    flush();
    EXPECT_TRUE(game.shown("Ads_Coins_Panel"));
    EXPECT_EQ(record().CoinsCounter, 70);
    EXPECT_EQ(game.platform().socket.emitCount("reqUnlockCat"), 1);
}

TEST_F(StageMenuTest, ASecondCategoryOnTheSameScreenRebuildsTheStages) {
    record().CoinsCounter = 1000;
    record().unlock = Unlocks({{"s0", true}, {"s1", true}});
    openLevel();
    openStages(Stages({{50, 0}, {300, 0}, {400, 0}}));
    game.click("Next_btn");
    game.click("Next_btn");
    game.frame();
    game.click("LevelBack_btn");
    EXPECT_TRUE(game.shown("MainCatPanel"));
    EXPECT_FALSE(game.shown("LevelMenu"));

    openStages(Stages({{70, 0}, {80, 0}}));
    game.frame();
    EXPECT_EQ(game.view("City_Contain").children().size(), 2u);
    EXPECT_EQ(game.view("City_Dots").children().size(), 2u);
    EXPECT_EQ(game.world().shared<LevelManuManagmentStatics>().EntryValues,
              (std::vector<int>{70, 80}));
    EXPECT_EQ(page(), 0);
    EXPECT_EQ(game.text("PlayBtn_txt"), "70");
    EXPECT_FALSE(game.logged("Level Manu"));
}

}  // namespace
}  // namespace kw::test
