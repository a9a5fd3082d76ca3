#include <gtest/gtest.h>

#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/Screen.hpp"
#include "tests/shell/shell_fixture.hpp"

namespace kw::test {

KW_REGISTER_BEHAVIOUR(FakeReward);

namespace {

class UiManagerTest : public ShellFixture {};

TEST_F(UiManagerTest, WalletTextsComeFromTheRecordOnlineAndFromTheStoreOtherwise) {
    const struct {
        const char* gameMode;  // nullptr: absent (before the first online start)
        const char* coins;
        const char* dimonds;
        const char* dailyCoins;
    } cases[] = {
        {"online", "1500", "12", "1500"},
        {nullptr, "80", "3", "-"},
        {"offline", "80", "3", "-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gameMode ? c.gameMode : "(absent)");
        auto& settings = game.platform().settings;
        if (c.gameMode)
            settings.presetString("GameMode", c.gameMode);
        else
            settings.erase("GameMode");
        settings.presetInt("Coin", 80);
        settings.presetInt("Diamond", 3);
        open();
        record().CoinsCounter = 1500;
        record().DimondCounter = 12;
        game.frame();
        EXPECT_EQ(game.text("Coins_txt"), c.coins);
        EXPECT_EQ(game.text("Dimond_txt"), c.dimonds);
        EXPECT_EQ(game.text("Daily_Coins_txt"), c.dailyCoins);
    }
}

TEST_F(UiManagerTest, StartShowsTheVersionLabelAndKeepsTheScreenAwake) {
    game.platform().device.setAppVersion("2.0");
    open();
    EXPECT_EQ(game.text("VersionCode_txt"), "Ver 2.0.58");
    EXPECT_EQ(game.platform().device.neverSleepCalls(), std::vector<bool>{true});
}

TEST_F(UiManagerTest, BackKeyShowsTheQuitPanelWhereTheScreenHasOne) {
    open();
    game.frame();
    EXPECT_FALSE(game.shown("QuitGame_Panel"));
    game.back();
    game.frame();
    EXPECT_TRUE(game.shown("QuitGame_Panel"));

    game.loadScreen("MainManu");  // no quit panel: the key does nothing
    game.back();
    game.frame();
    EXPECT_EQ(game.screenName(), "MainManu");
}

TEST_F(UiManagerTest, ErrorFillsTitleAndMessageAndABoundButtonClosesIt) {
    open();
    ui().Error("Internet !", "Please check your internet connection");
    EXPECT_TRUE(game.shown("Error_Panel"));
    EXPECT_EQ(game.text("Error_Title_txt"), "Internet !");
    EXPECT_EQ(game.text("Error_Message_txt"), "Please check your internet connection");
    game.click("Error_Close_btn");
    EXPECT_FALSE(game.shown("Error_Panel"));
}

// Operations that only pass on to another subsystem, by name as a design binds them.
TEST_F(UiManagerTest, OperationsCallTheirTargets) {
    const struct {
        const char* operation;
        const char* call;
    } cases[] = {
        {"Reward_Ads_btn", "OnShowRewardAds Reward1k"},
        {"LifeLineAds", "OnShowRewardAds lifeline"},
        {"Skip30Mins", "OnShowRewardAds Decrese20Min"},
        {"Skip_Quetion_btn", "OnShowRewardAds Skip_que"},
        {"Play_btn", "Play_btn true"},
        {"ShowPlayUI", "ResetOption"},
        {"TransferToGoogle", "TransferGoogleSignIn"},
        {"TransferToFacebook", "TransferFacebookSignIn"},
        {"Facebook_LogOut", "Facebook LogOut"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        open();
        ASSERT_TRUE(ui().Run(c.operation));
        EXPECT_EQ(fakes->calls, std::vector<std::string>{c.call});
    }
    EXPECT_FALSE(ui().Run("NoSuchOperation"));
}

TEST_F(UiManagerTest, ABoundButtonRunsItsOperation) {
    open();
    game.click("Watch_btn");
    EXPECT_EQ(fakes->calls, std::vector<std::string>{"OnShowRewardAds Reward1k"});
}

TEST_F(UiManagerTest, ADesignNamingAnUnknownOperationFailsToLoad) {
    game.platform().assets.put("screens/Bad.json", R"({"name":"Bad",
      "behaviours":[{"type":"UiManager","bind":{"Go_btn":"HomeBtton"}}],
      "views":[{"name":"Go_btn","kind":"button"}]})");
    game.restart();
    EXPECT_THROW(game.loadScreen("Bad"), MissingView);
}

TEST_F(UiManagerTest, LoadLevelHidesTheBannerOnlyForTheMenuAndThePlayScreen) {
    const struct {
        const char* screen;
        bool hidesBanner;
    } cases[] = {{"MainManu", true}, {"GamePlay", true}, {"Level", false}, {"Multiplayer", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        open();
        ui().LoadLevel(c.screen);
        game.frame();
        EXPECT_EQ(game.screenName(), c.screen);
        EXPECT_EQ(fakes->has("OnHideBannerAds"), c.hidesBanner);
    }
}

TEST_F(UiManagerTest, HomeButtonHidesTheBannerOffersAnInterstitialStopsTheClockAndGoesHome) {
    for (bool loaded : {true, false}) {
        SCOPED_TRACE(loaded ? "interstitial loaded" : "none loaded");
        open();
        fakes->interstitialLoaded = loaded;
        game.click("Home_btn");
        game.frame();
        EXPECT_EQ(game.screenName(), "MainManu");
        const std::vector<std::string> expected =
            loaded
                ? std::vector<std::string>{"OnHideBannerAds", "OnShowInterstitial", "StopCounter"}
                : std::vector<std::string>{"OnHideBannerAds", "StopCounter"};
        EXPECT_EQ(fakes->calls, expected);
    }
}

TEST_F(UiManagerTest, BackToHomeShowsAnInterstitialWhenAdsAreOnAndGoesHomeOnlyOnline) {
    const struct {
        const char* isAdsShow;
        const char* gameMode;
        bool interstitial;
        const char* screen;
    } cases[] = {
        {"false", "online", true, "MainManu"},
        {"true", "online", false, "MainManu"},
        {"false", "", true, "Shell"},
        {"true", "", false, "Shell"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.isAdsShow) + " / " + c.gameMode);
        game.platform().settings.presetString("GameMode", c.gameMode);
        open();
        record().isAdsShow = c.isAdsShow;
        ui().BackToHome();
        game.frame();
        EXPECT_EQ(fakes->has("ShowIntetrtitial"), c.interstitial);
        EXPECT_EQ(game.screenName(), c.screen);
        EXPECT_EQ(fakes->has("OnHideBannerAds"), std::string(c.screen) == "MainManu");
    }
}

TEST_F(UiManagerTest, RewardPopupsAreSetUpBeforeTheyShow) {
    open();
    ui().Coins_Reward("Thanks For Watching!", 200, "Videoads");
    EXPECT_TRUE(game.shown("GetCoinsReward_Panel"));
    EXPECT_EQ(reward("GetCoinsReward_Panel").seenWhenShown,
              "Thanks For Watching!|200|coins|Videoads");

    // One pop-up at a time: the second waits until the first is closed.
    ui().Dimond_Reward("Daily Reward", 5);
    EXPECT_FALSE(game.shown("GetDimondReward_Panel"));
    game.view("GetCoinsReward_Panel").setActive(false);
    game.frame();
    EXPECT_TRUE(game.shown("GetDimondReward_Panel"));
    EXPECT_EQ(reward("GetDimondReward_Panel").seenWhenShown, "Daily Reward|5|dimond|");
}

TEST_F(UiManagerTest, SocialLoginButtonsCarryTheReferralFlag) {
    open();
    game.view("ReferCode_Toggle").setIsOn(true);
    ui().Facebook_Login();
    EXPECT_EQ(fakes->calls.back(), "Facebook Login true");
    EXPECT_EQ(record().socialLogintype, "Facebook");

    ui().Google_Login();  // the sim is an Android device
    EXPECT_TRUE(game.shown("Loding_Panel"));
    EXPECT_EQ(fakes->calls.back(), "PlayGames SignIn true");
    EXPECT_EQ(record().socialLogintype, "Google");

    // A desktop signs in through its development identity provider.
    game.platform().device.setPlatformKind(platform::PlatformKind::Desktop);
    record().socialLogintype = "";
    ui().Google_Login();
    EXPECT_EQ(fakes->calls.back(), "PlayGames SignIn true");
    EXPECT_EQ(record().socialLogintype, "Google");

    game.platform().device.setPlatformKind(platform::PlatformKind::Editor);
    record().socialLogintype = "";
    ui().Google_Login();
    EXPECT_EQ(fakes->calls.back(), "TestLogin");
    EXPECT_EQ(record().socialLogintype, "");
}

TEST_F(UiManagerTest, LinksAndDeviceServices) {
    game.platform().settings.presetString("PrivacyPolicy", "https://kwelmora.example/privacy");
    game.platform().settings.presetString("TermAndCondition", "https://kwelmora.example/terms");
    open();
    ui().PrivacyPolicy();
    ui().TermAndCondition();
    const auto& calls = game.platform().bridge.calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].args, std::vector<std::string>{"https://kwelmora.example/privacy"});
    EXPECT_EQ(calls[1].args, std::vector<std::string>{"https://kwelmora.example/terms"});

    ui().OpanKeybord();
    EXPECT_EQ(game.platform().device.keyboardOpenings(), std::vector<std::string>{""});
    ui().NoInternetConnection();
    EXPECT_TRUE(game.shown("NoInternetPanel"));
    ui().ConnectBot();
    game.frame();
    EXPECT_EQ(game.screenName(), "Multiplayer");
}

TEST_F(UiManagerTest, ServerShortcutsSendTheirRequests) {
    const struct {
        const char* operation;
        const char* event;
    } cases[] = {
        {"LeaderBord_btn", "reqLeaderBoardList"},
        {"MoreGameBanner", "reqMoreList"},
        {"DailyQuizRound", "reqDailyQuesionBank"},
        {"GetFriendList", "reqFriendList"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        open();
        game.platform().socket.clearEmits();
        ui().Run(c.operation);
        game.advance(0.6);
        EXPECT_EQ(game.platform().socket.emitCount(c.event), 1);
    }
}

}  // namespace
}  // namespace kw::test
