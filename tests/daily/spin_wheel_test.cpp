// The spin wheel on the main menu (SpinWheel, ManageDailySpinner, Spinner): where each
// segment's spin comes to rest, the segment borders, the prize and its reward panel, the
// rest and its countdown, the skip by video, the stored rest end and its older forms.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>

#include "game/daily/ManageDailySpinner.hpp"
#include "game/daily/SpinRest.hpp"
#include "game/daily/SpinWheel.hpp"
#include "game/daily/Spinner.hpp"
#include "game/engine/Screen.hpp"
#include "game/engine/View.hpp"
#include "tests/daily/daily_fixture.hpp"

namespace kw::test {
namespace {

using namespace std::chrono;

constexpr int kDefaultPrizes[] = {10, 54, 68, 52, 15, 36, 59, 54, 78, 95, 85, 12, 56, 200, 95};

class SpinWheelTest : public DailyFixture {
  protected:
    // 10:00 on the phone's local clock (UTC+5:30).
    SpinWheelTest() {
        game.platform().device.setNow(sys_days{2024y / March / 4} + 4h + 30min);
        game.platform().settings.presetString("Spinner_Prizes",
                                              "10,54,68,52,15,36,59,54,78,95,85,12,56,200,95");
        game.platform().settings.presetString("Spinner_P_Index", "0,4,11");
    }
    void Open() {
        game.loadScreen("MainManu");
        game.frame();
        game.click("SpinWheel_btn");
        game.frame();
        ASSERT_TRUE(game.shown("Spinner_Panel"));
    }
    SpinWheel& wheel() {
        for (const auto& b : game.world().screen()->behaviours())
            if (auto* w = dynamic_cast<SpinWheel*>(b.get())) return *w;
        throw std::runtime_error("no wheel");
    }
    ManageDailySpinner& rest() { return *ManageDailySpinner::inst(game.world()); }
    std::string stored() { return game.platform().settings.getString("TargetDate"); }
    // Spins and waits until the reward panel is up; the prize it shows.
    std::string SpinAndWin() {
        game.click("Spin_Btn");
        EXPECT_TRUE(game.runUntil([&] { return game.shown("GetCoinsReward_Panel"); }, 20));
        return game.text("CoinsReward_Prize_txt");
    }
    void ForgetTheRest() {
        game.platform().settings.erase("TargetDate");
        game.platform().settings.erase("SpinRestFrom");
    }
};

TEST_F(SpinWheelTest, EverySegmentsSpeedComesToRestInsideThatSegment) {
    Open();
    const float per = wheel().anglePerItem;
    ASSERT_EQ(per, 24.0f);
    ASSERT_EQ(wheel().Speeds.size(), 15u);
    for (int k = 0; k < 15; ++k) {
        SCOPED_TRACE("segment " + std::to_string(k));
        // Through the wheel itself: only segment k can be won.
        game.platform().settings.setString("Spinner_P_Index", std::to_string(k));
        ForgetTheRest();
        game.view("Spinner_Panel").setActive(false);
        game.frame();
        game.view("Spinner_Panel").setActive(true);
        game.frame();
        EXPECT_EQ(SpinAndWin(), std::to_string(kDefaultPrizes[k]));
        const double angle = wheel().angle();
        // Inside, not on a border: a small error in the step could not move it out.
        EXPECT_GT(angle, k * per + 1.0);
        EXPECT_LT(angle, (k + 1) * per - 1.0);
        EXPECT_NEAR(angle, SpinWheel::RestingAngle(wheel().Speeds[k]), 1e-6);
        game.view("GetCoinsReward_Panel").setActive(false);
    }
}

TEST_F(SpinWheelTest, AnAngleOnABorderPaysTheLowerSegment) {
    const struct {
        double angle;
        int segment;
    } cases[] = {{0, 0},    {23.9, 0},   {24, 0},  {47.9, 1}, {48, 1},
                 {48.1, 2}, {359.9, 14}, {360, 0}, {-12, 14}};
    for (const auto& c : cases)
        EXPECT_EQ(SpinWheel::SegmentAt(c.angle, 24, 15), c.segment) << c.angle;
    // Beyond the last whole segment of a wheel whose segments do not divide 360.
    EXPECT_EQ(SpinWheel::SegmentAt(359, 360 / 7, 7), -1);
}

TEST_F(SpinWheelTest, OnlyTheWinnableSegmentsPayAndThePanelOpensOneSecondAfterTheStop) {
    Open();
    std::set<std::string> won;
    for (int draw : {0, 1, 2, 1}) {
        ForgetTheRest();
        game.advance(0.05);  // the rest is read again, then the button wakes
        game.platform().random.queueInts({draw});
        game.click("Spin_Btn");
        ASSERT_TRUE(wheel().spinning);
        ASSERT_TRUE(game.runUntil([&] { return wheel().speed == 0; }, 20));
        EXPECT_FALSE(game.shown("Spin_Btn"));  // hidden while it turns and until it pays
        EXPECT_FALSE(game.shown("BackBtn"));
        game.advance(0.9);
        EXPECT_FALSE(game.shown("GetCoinsReward_Panel"));
        game.advance(0.2);
        ASSERT_TRUE(game.shown("GetCoinsReward_Panel"));
        EXPECT_EQ(game.text("CoinsReward_Title_txt"), "You Win!");
        won.insert(game.text("CoinsReward_Prize_txt"));
        game.click("CoinsReward_Claim_btn");
        game.advance(2.0);
        EXPECT_FALSE(game.shown("GetCoinsReward_Panel"));  // once per spin
    }
    EXPECT_EQ(won, (std::set<std::string>{"10", "15", "12"}));
    sendOut();
    EXPECT_EQ(coinUpdates(),
              (std::vector<std::string>{"spin 10", "spin 15", "spin 12", "spin 15"}));
}

TEST_F(SpinWheelTest, ATapWhileTurningOrRestingIsIgnored) {
    Open();
    game.platform().random.queueInts({0});
    game.click("Spin_Btn");
    game.advance(1.0);
    const double turned = wheel().angle();
    wheel().Spin_btn();  // the button is hidden; a call would change nothing either
    EXPECT_NE(wheel().angle(), 0.0);
    EXPECT_GT(wheel().speed, 0);
    EXPECT_NE(turned, 0.0);
    game.advance(10.0);
    ASSERT_TRUE(game.shown("GetCoinsReward_Panel"));
    game.click("CoinsReward_Claim_btn");
    game.advance(2.0);
    ASSERT_TRUE(game.shown("Spin_Btn"));
    EXPECT_FALSE(game.view("Spin_Btn").interactable());  // resting: dimmed, and a call ...
    wheel().Spin_btn();                                  // ... turns nothing
    game.advance(0.5);
    EXPECT_FALSE(wheel().spinning);
    EXPECT_EQ(wheel().speed, 0);
}

TEST_F(SpinWheelTest, AWinRestsTheWheelThreeHoursAndVideosShortenItToAnHourAtMost) {
    Open();
    SpinAndWin();
    // Won at 10:00 (and the nine seconds of the spin): the rest ends at 13:00.
    EXPECT_EQ(stored().substr(0, 16), "2024-03-04T13:00");
    game.click("CoinsReward_Claim_btn");
    game.advance(2.0);
    EXPECT_TRUE(game.shown("TimerInSpinerPanel_txt"));
    EXPECT_TRUE(game.shown("Timer_txt"));
    EXPECT_EQ(game.text("Timer_txt").substr(0, 6), "2 : 59");
    EXPECT_FALSE(rest().IsCanSpin);

    // The skip by video: the offer, the video, 30 minutes off.
    ASSERT_TRUE(game.shown("Ads_Btn"));
    EXPECT_EQ(game.text("Ads_Btn_txt"), " Skip 30 Minutes");
    game.click("Ads_Btn");
    ASSERT_TRUE(game.shown("Ads_Panel"));
    EXPECT_EQ(game.text("PopupAdsBtnTxt_txt"), " Watch the Video and reduce time by 30 minutes ?");
    game.click("AdsPanel_Watch_btn");
    game.advance(0.2);
    EXPECT_FALSE(game.shown("Ads_Panel"));
    EXPECT_EQ(stored().substr(0, 16), "2024-03-04T12:30");
    wheel().AdsBtn_press();
    EXPECT_EQ(stored().substr(0, 16), "2024-03-04T12:00");
    for (int i = 0; i < 4; ++i) rest().DecreaseTime(30);
    EXPECT_EQ(stored().substr(0, 16), "2024-03-04T11:00");  // an hour after the win
    game.advance(0.1);
    EXPECT_FALSE(game.shown("Ads_Btn"));  // nothing left to skip
    EXPECT_EQ(game.text("Timer_txt").substr(0, 6), "0 : 59");

    // The rest survives a restart and ends on the phone's clock.
    game.restart();
    game.loadScreen("DailyServices");
    game.frame();
    game.loadScreen("MainManu");
    game.frame();
    EXPECT_FALSE(rest().IsCanSpin);
    game.platform().device.setNow(sys_days{2024y / March / 4} + 5h + 31min);  // 11:01
    game.frame();
    EXPECT_TRUE(rest().IsCanSpin);
    EXPECT_FALSE(game.shown("Timer_txt"));
}

TEST_F(SpinWheelTest, TheStoredRestReadsInItsOwnFormAndInTheFormsOlderVersionsWrote) {
    const spinrest::LocalTime now = sys_days{2024y / March / 4} + 10h;
    const spinrest::LocalTime one = now + 3h;  // 4 March 13:00
    const struct {
        const char* text;
        std::optional<spinrest::LocalTime> read;
    } cases[] = {
        {"2024-03-04T13:00:00", one},
        {"3/4/2024 1:00:00 PM", one},  // United States English
        {"4/3/2024 1:00:00 pm", one},  // Indian English: 4 March, not 3 April
        {"04-03-2024 13:00:00", one},
        {"3/4/2024 11:00:00 AM", now + 1h},  // month first wins while it is near
        {"13/3/2024 10:00:00", sys_days{2024y / March / 13} + 10h},
        {"soon", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(spinrest::Read(c.text, now), c.read) << c.text;
    // The written form reads back unchanged under the month-first reading.
    EXPECT_EQ(spinrest::Write(one), "2024-03-04T13:00:00");
    EXPECT_EQ(servertime::ParseDate(spinrest::Write(one)), one);

    // A rest an older version wrote day first on a phone set to Indian English: it ends
    // three hours ahead, not a month.
    game.platform().settings.presetString("TargetDate", "4/3/2024 1:00:00 pm");
    Open();
    EXPECT_EQ(game.text("TimerInSpinerPanel_txt"), "2 : 59 : 59");  // a frame has gone
    // A text no form reads leaves the wheel free.
    game.platform().settings.setString("TargetDate", "next week");
    game.frame();
    EXPECT_TRUE(rest().IsCanSpin);
    EXPECT_TRUE(game.logged("does not read as a date; the wheel is free"));
}

TEST_F(SpinWheelTest, TheLightsCycleAndTheReelStopsOnAWinnablePack) {
    Open();
    const auto& lights = game.view("Lights").children();
    const std::string first = lights[0]->image().source;
    EXPECT_EQ(first, "asset:ui/daily/light_white.png");
    game.advance(0.31);
    EXPECT_EQ(lights[0]->image().source, "asset:ui/daily/light_yellow.png");
    EXPECT_EQ(lights[1]->image().source, "asset:ui/daily/light_red.png");
    game.advance(0.3);
    EXPECT_EQ(lights[0]->image().source, "asset:ui/daily/light_red.png");

    Spinner* reel = nullptr;
    for (const auto& b : game.world().screen()->behaviours())
        if (auto* r = dynamic_cast<Spinner*>(b.get())) reel = r;
    ASSERT_NE(reel, nullptr);
    ASSERT_TRUE(game.runUntil([&] { return reel->stopping(); }, 20));
    EXPECT_GT(reel->_PackCounter1, Spinner::kLeastPasses);
    EXPECT_EQ(reel->PackShown(), reel->_SelectedPack);
    EXPECT_TRUE(reel->_SelectedPack == 0 || reel->_SelectedPack == 4 || reel->_SelectedPack == 11);
    game.advance(0.6);
    EXPECT_TRUE(game.logged("Spinner: the reel shows pack " + std::to_string(reel->_SelectedPack)));
}

}  // namespace
}  // namespace kw::test
