// The daily reward calendar on the main menu (DailyReward) and the coin reward pop-up it
// opens (GetReaward): the marks of each day, the panel opening by itself, the claim and the
// doubled claim by video, and an answer with no calendar open.
#include <gtest/gtest.h>

#include <string>

#include "game/daily/DailyReward.hpp"
#include "game/engine/Screen.hpp"
#include "game/engine/View.hpp"
#include "tests/daily/daily_fixture.hpp"

namespace kw::test {
namespace {

// Seven days: those before `pending` claimed, `pending` pending (none when -1), the rest
// locked; day i pays 50 x (i + 1) coins.
nlohmann::json Calendar(int pending, int claimedBefore = -1) {
    if (claimedBefore < 0) claimedBefore = pending;
    nlohmann::json days = nlohmann::json::array();
    for (int i = 0; i < 7; ++i)
        days.push_back({{"day", i + 1},
                        {"coin", 50 * (i + 1)},
                        {"diamond", 0},
                        {"isLock", i != pending && i >= claimedBefore},
                        {"isPending", i == pending}});
    return {{"status", true}, {"msg", "Daily reward."}, {"dailyRewardData", days}};
}

class DailyCalendar : public DailyFixture {
  protected:
    void Open() {
        game.loadScreen("MainManu");
        game.frame();
        sendOut();
    }
    DailyReward& calendar() { return *DailyReward::inst(game.world()); }
    bool claimed(int day) {
        return game.shown("Day_Claimed_" + std::to_string(day)) &&
               !game.shown("Day_Coin_txt_" + std::to_string(day));
    }
};

TEST_F(DailyCalendar, MarksEachDayAndOpensItselfWhenADayIsPending) {
    Open();
    EXPECT_EQ(sent("reqDailyRewardList"), 1);  // asked when the main menu starts
    EXPECT_EQ(socket().lastPayload("reqDailyRewardList"),
              (nlohmann::json{{"userid", "user-1"}, {"ltype", "guest"}}));
    EXPECT_FALSE(game.shown("Daily_Panel"));

    answer("resDailyRewardList", Calendar(3));
    ASSERT_TRUE(game.shown("Daily_Panel"));
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(claimed(i), i < 3);
        EXPECT_EQ(game.shown("Day_Highlight_" + std::to_string(i)), i == 3);
        EXPECT_EQ(game.text("Day_Coin_txt_" + std::to_string(i)), std::to_string(50 * (i + 1)));
    }
    EXPECT_EQ(calendar().Current_Day_coin(), 200);
    EXPECT_TRUE(game.view("DailyClaim_btn").interactable());
}

TEST_F(DailyCalendar, WithNoDayPendingItStaysClosedAndKeepsTheLastPendingAmount) {
    Open();
    answer("resDailyRewardList", Calendar(1));
    game.click("DailyReward_Close_btn");
    answer("resDailyRewardList", Calendar(-1, 2));
    EXPECT_FALSE(game.shown("Daily_Panel"));
    EXPECT_EQ(calendar().Current_Day_coin(), 100);
    EXPECT_FALSE(game.view("DailyClaim_btn").interactable());

    // Its button opens it anyway, and asks again.
    game.click("DailyReward_btn");
    EXPECT_TRUE(game.shown("Daily_Panel"));
    sendOut();
    EXPECT_EQ(sent("reqDailyRewardList"), 2);
}

TEST_F(DailyCalendar, AClaimOpensTheRewardPanelThatPaysTheDayOnce) {
    Open();
    answer("resDailyRewardList", Calendar(3));
    game.click("DailyClaim_btn");
    EXPECT_FALSE(game.shown("Daily_Panel"));
    ASSERT_TRUE(game.shown("GetCoinsReward_Panel"));
    EXPECT_EQ(game.text("CoinsReward_Title_txt"), "Daily Bonus");
    EXPECT_EQ(game.text("CoinsReward_Prize_txt"), "200");
    sendOut();
    EXPECT_EQ(sent("reqUpdateDailyReward"), 1);
    EXPECT_EQ(sent("reqCoinUpdate"), 0);  // nothing is paid before the claim

    game.click("CoinsReward_Claim_btn");
    EXPECT_FALSE(game.view("CoinsReward_Claim_btn").interactable());  // once
    sendOut();
    EXPECT_EQ(coinUpdates(), std::vector<std::string>{"Daily Reward 200"});
    game.advance(1.5);  // the coins fly to the wallet, then the panel closes
    EXPECT_FALSE(game.shown("GetCoinsReward_Panel"));
}

TEST_F(DailyCalendar, TheDoubledClaimPaysTwiceTheDayAfterTheVideo) {
    Open();
    answer("resDailyRewardList", Calendar(0));
    game.click("DailyClaim2x_btn");
    game.advance(0.2);  // the video plays to its end
    ASSERT_TRUE(game.shown("GetCoinsReward_Panel"));
    EXPECT_EQ(game.text("CoinsReward_Prize_txt"), "100");
    EXPECT_FALSE(game.shown("Daily_Panel"));
    EXPECT_FALSE(game.view("DailyClaim_btn").interactable());
    game.click("CoinsReward_Claim_btn");
    sendOut();
    EXPECT_EQ(coinUpdates(), std::vector<std::string>{"Daily Reward 100"});
    EXPECT_EQ(sent("reqUpdateDailyReward"), 0);  // the payout itself claims the day
}

TEST_F(DailyCalendar, AnAnswerWithNoCalendarOpenIsDropped) {
    game.platform().assets.put("screens/Plain.json", R"({"name":"Plain","views":[]})");
    game.loadScreen("Plain");
    game.frame();
    answer("resDailyRewardList", Calendar(2));
    EXPECT_TRUE(game.logged("no daily reward calendar is open; its answer is dropped"));
}

TEST_F(DailyCalendar, FreeCoinsPayTheVideoRewardThroughTheRewardPanel) {
    record().IsRewardAds = "true";
    Open();
    game.click("RewardAds");
    game.advance(0.2);
    ASSERT_TRUE(game.shown("GetCoinsReward_Panel"));
    EXPECT_EQ(game.text("CoinsReward_Title_txt"), "Thanks For Watching!");
    EXPECT_EQ(game.text("CoinsReward_Prize_txt"), "200");
    game.click("CoinsReward_Claim_btn");
    sendOut();
    EXPECT_EQ(coinUpdates(), std::vector<std::string>{"Videoads 200"});
}

}  // namespace
}  // namespace kw::test

namespace kw::test {
namespace {

TEST_F(DailyCalendar, TheCalendarWaitsForTheGuestsSignInOfferToClose) {
    game.platform().settings.presetString("LoginStatus", "Guest");
    Open();
    ASSERT_TRUE(game.shown("Login_panel"));
    answer("resDailyRewardList", Calendar(0));
    EXPECT_FALSE(game.shown("Daily_Panel"));
    game.click("Login_Close_btn");
    game.frame();
    EXPECT_TRUE(game.shown("Daily_Panel"));
}

}  // namespace
}  // namespace kw::test
