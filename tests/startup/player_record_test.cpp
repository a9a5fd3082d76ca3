#include <gtest/gtest.h>

#include "game/model/PlayerRecord.hpp"
#include "game/startup/Actionmanagment.hpp"
#include "sim/SimGame.hpp"

namespace kw::test {
namespace {

TEST(PlayerRecord, FreshInstallReadsDefaultsAndTheUserIdIsNotTheDisplayName) {
    sim::SimGame game;
    game.restart();
    World& world = game.world();
    const auto& record = world.shared<SpaceScreenStatics>();
    EXPECT_EQ(SpaceScreenStatics::UserID(world), "");
    EXPECT_EQ(SpaceScreenStatics::ReferCode(world), "");
    EXPECT_EQ(SpaceScreenStatics::Gameversion(world), "");
    EXPECT_FALSE(record.UserName.has_value());
    EXPECT_FALSE(record.FirebaseToken.has_value());
    EXPECT_EQ(record.isAdsShow, "false");
    EXPECT_EQ(record.GameMode, "online");
    EXPECT_EQ(record.CoinsCounter, 0);

    SpaceScreenStatics::SetUserID(world, "srv-77");
    SpaceScreenStatics::SetReferCode(world, "REF9");
    EXPECT_EQ(game.platform().settings.text("UserName"), "srv-77");
    EXPECT_EQ(game.platform().settings.text("ReferCode"), "REF9");
    EXPECT_FALSE(record.UserName.has_value());
    // The stored values survive a restart; the record does not.
    world.shared<SpaceScreenStatics>().CoinsCounter = 500;
    game.restart();
    EXPECT_EQ(SpaceScreenStatics::UserID(game.world()), "srv-77");
    EXPECT_EQ(game.world().shared<SpaceScreenStatics>().CoinsCounter, 0);
}

class WalletEventsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        game.platform().assets.put("screens/Round.json", R"({"name":"Round","views":[
            {"name":"Results","kind":"node","behaviours":[{"type":"Actionmanagment"}]},
            {"name":"Listener","kind":"node","behaviours":[{"type":"TempData"}]}]})");
        game.restart();
        game.loadScreen("Round");
        game.frame();
    }
    ActionmanagmentStatics& statics() { return game.world().shared<ActionmanagmentStatics>(); }
    sim::SimGame game;
};

TEST_F(WalletEventsTest, CoinEventSetsAndDiamondEventAddsWhileTheListenerIsShown) {
    World& world = game.world();
    Actionmanagment::TempData_C(world, 7);
    Actionmanagment::TempData_C(world, 9);
    Actionmanagment::TempData_D(world, 3);
    Actionmanagment::TempData_D(world, 3);
    EXPECT_EQ(statics().Tada_C, 9);
    EXPECT_EQ(statics().Tada_D, 6);
    EXPECT_TRUE(game.logged("<color=blue> Dimond Add=3</color>"));

    game.view("Listener").setActive(false);
    Actionmanagment::TempData_C(world, 40);
    Actionmanagment::TempData_D(world, 40);
    EXPECT_EQ(statics().Tada_C, 9);
    EXPECT_EQ(statics().Tada_D, 6);
    EXPECT_TRUE(statics().Sikka.empty());

    game.view("Listener").setActive(true);
    Actionmanagment::TempData_D(world, 1);
    EXPECT_EQ(statics().Tada_D, 7);
}

TEST_F(WalletEventsTest, StartOfTheScreenClearsThePendingAmounts) {
    statics().Tada_C = 120;
    statics().Tada_D = 4;
    game.loadScreen("Round");
    game.frame();
    EXPECT_EQ(statics().Tada_C, 0);
    EXPECT_EQ(statics().Tada_D, 0);
    // The listeners of the old screen are gone with it: one of each remains.
    EXPECT_EQ(statics().Sikka.size(), 1u);
    EXPECT_EQ(statics().Hera.size(), 1u);
}

TEST(NetChecker, ShowsThePopupAtEveryStepWithoutNetwork) {
    sim::SimGame game;
    game.platform().assets.put("screens/Any.json", R"({"name":"Any","views":[
        {"name":"Checker","kind":"node","behaviours":[{"type":"NetChecker","Popup":"Offline_Popup"}]},
        {"name":"Offline_Popup","kind":"panel","active":false}]})");
    game.restart();
    game.loadScreen("Any");
    game.frame(0.05);
    EXPECT_FALSE(game.shown("Offline_Popup"));

    game.platform().device.setReachable(false);
    game.frame(0.05);
    EXPECT_TRUE(game.shown("Offline_Popup"));
    EXPECT_TRUE(game.logged("Error. Check internet connection!"));

    game.platform().device.setReachable(true);
    game.frame(0.05);
    EXPECT_FALSE(game.shown("Offline_Popup"));
}

}  // namespace
}  // namespace kw::test
