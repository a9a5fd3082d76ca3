#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>

#include "game/audio/ClipTable.hpp"
#include "game/menu/MainManuManagament.hpp"
#include "game/net/ServerController.hpp"
#include "game/shell/ShellTargets.hpp"
#include "game/shell/UnicodeToKrutidev.hpp"
#include "tests/menu/main_menu_fixture.hpp"

namespace kw::test {
namespace {

using MainMenu = MainMenuFixture;

// The rating panel is offered from the sixth opening on, for as long as "RateUs" reads "No".
TEST_F(MainMenu, RatingPanelFromTheSixthOpeningWhileNotRated) {
    struct Case {
        std::optional<int> earlierOpenings;
        std::optional<std::string> rateUs;
        bool offered;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, false},  // first opening
        {4, std::nullopt, false},             // fifth
        {5, std::nullopt, true},              // sixth, never rated (absent reads "No")
        {5, "No", true},
        {11, "No", true},  // every later opening again
        {5, "Yes", false},
        {20, "no", false},  // compared exactly
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.earlierOpenings.value_or(-1)) + " " +
                     c.rateUs.value_or("<absent>"));
        auto& settings = game.platform().settings;
        settings.erase("HowMuchTimePlayGame_Couter");
        settings.erase("RateUs");
        if (c.earlierOpenings) settings.presetInt("HowMuchTimePlayGame_Couter", *c.earlierOpenings);
        if (c.rateUs) settings.presetString("RateUs", *c.rateUs);
        open();
        EXPECT_EQ(game.shown("RateUS_panel"), c.offered);
        EXPECT_EQ(settings.integer("HowMuchTimePlayGame_Couter"),
                  c.earlierOpenings.value_or(0) + 1);
    }
}

// The main menu's design without the "coming soon" guard of the Free Coins entry, as it is
// once the reward pop-up it pays through is in the game.
std::string MenuWithFreeCoinsBuilt(sim::SimPlatform& p) {
    auto design = nlohmann::json::parse(*p.assets.readText("screens/MainManu.json"));
    std::function<void(nlohmann::json&)> strip = [&](nlohmann::json& view) {
        if (view.value("name", "") == "RewardAds") view.erase("behaviours");
        if (view.contains("children"))
            for (auto& child : view["children"]) strip(child);
    };
    for (auto& view : design["views"]) strip(view);
    return design.dump();
}

// One pop-up at a time: from the sixth opening a guest sees the sign-in offer first and
// the rating panel once the offer is closed.
TEST_F(MainMenu, TheRatingPanelWaitsForTheGuestOfferToClose) {
    auto& settings = game.platform().settings;
    settings.presetString("LoginStatus", "Guest");
    settings.presetInt("HowMuchTimePlayGame_Couter", 5);
    open();
    game.frame();
    EXPECT_TRUE(game.shown("Login_panel"));
    EXPECT_FALSE(game.shown("RateUS_panel"));
    game.advance(5);
    EXPECT_FALSE(game.shown("RateUS_panel"));
    game.click("Login_Close_btn");
    game.frame();
    EXPECT_FALSE(game.shown("Login_panel"));
    EXPECT_TRUE(game.shown("RateUS_panel"));
}

TEST_F(MainMenu, OpeningSetsTheMenuUpFromTheStoredState) {
    auto& p = game.platform();
    p.assets.put("screens/MainManu.json", MenuWithFreeCoinsBuilt(p));
    p.settings.presetString("LoginStatus", "Guest");
    p.settings.presetInt("Music", 0);
    record().IsRewardAds = "true";
    open();
    EXPECT_TRUE(game.shown("Login_panel"));
    EXPECT_FALSE(game.shown("Referpanel"));
    EXPECT_TRUE(game.view("RewardAds").interactable());
    EXPECT_EQ(image("SoundIcon"), "asset:ui/menu/sound_on.png");
    EXPECT_EQ(image("MusicIcon"), "asset:ui/menu/music_off.png");
    ASSERT_FALSE(p.device.neverSleepCalls().empty());
    EXPECT_TRUE(p.device.neverSleepCalls().back());
    EXPECT_NE(MainManuManagament::inst(game.world()), nullptr);

    // A social account sees no login offer; an unset reward-ads flag disables the button.
    p.settings.presetString("LoginStatus", "Facebook");
    record().IsRewardAds.reset();
    open();
    EXPECT_FALSE(game.shown("Login_panel"));
    EXPECT_FALSE(game.view("RewardAds").interactable());
}

// Every entry of the main menu is in the game now: the free coins, the leaderboard and the
// partner games open, and none of them says it is coming soon, in either language.
TEST_F(MainMenu, EntriesThatWereComingSoonOpen) {
    record().IsRewardAds = "true";
    for (const bool hindi : {false, true}) {
        SCOPED_TRACE(hindi);
        game.platform().settings.presetString("language", hindi ? "hindi" : "english");
        open();
        game.frame();
        for (const auto& [entry, label] : {std::pair{"RewardAds", "RewardAds_soon_txt"},
                                           std::pair{"Leaderboard_btn", "Leaderboard_soon_txt"},
                                           std::pair{"MoreGame_btn", "MoreGame_soon_txt"}}) {
            SCOPED_TRACE(entry);
            EXPECT_TRUE(game.view(entry).interactable());
            EXPECT_FALSE(game.shown(label));
        }
        EXPECT_TRUE(game.view("Refer_btn").interactable());
    }
}

// The leaderboard and the partner games entries ask the server; the answers open their panels.
TEST_F(MainMenu, TheLeaderboardAndPartnerGamesEntriesOpenTheirPanels) {
    online();
    open();
    game.click("Leaderboard_btn");
    EXPECT_TRUE(game.shown("Loding_Panel"));
    sendOut();
    EXPECT_EQ(sent("reqLeaderBoardList"), 1);
    game.platform().socket.deliver(
        "resLeaderBoardList",
        {{"data", {{{"name", "Asha"}, {"profilepic", ""}, {"ringpic", ""}, {"coin", 900}}}}});
    game.frame();
    EXPECT_TRUE(game.shown("LeaderBord_Panel"));
    EXPECT_FALSE(game.shown("Loding_Panel"));
    EXPECT_EQ(game.text("Top1_Name_txt"), "Asha");
    game.click("LeaderBord_Close_btn");

    game.click("MoreGame_btn");
    sendOut();
    EXPECT_EQ(sent("reqMoreList"), 1);
    game.platform().socket.deliver("resMoreList", {{"banner", nlohmann::json::array()}});
    game.frame();
    EXPECT_TRUE(game.shown("NativeAds_Panel"));
}

TEST_F(MainMenu, SoundAndMusicButtonsFlipTheirSwitches) {
    auto& p = game.platform();
    const std::string menuMusic = ClipAsset("mainmanu_bg");
    open();
    EXPECT_TRUE(p.audio.playingClip(menuMusic));

    game.click("Sound_btn");
    EXPECT_EQ(p.settings.integer("Sound"), 0);
    EXPECT_EQ(image("SoundIcon"), "asset:ui/menu/sound_off.png");
    game.click("Sound_btn");
    EXPECT_EQ(p.settings.integer("Sound"), 1);
    EXPECT_EQ(image("SoundIcon"), "asset:ui/menu/sound_on.png");

    game.click("Music_btn");
    EXPECT_EQ(p.settings.integer("Music"), 0);
    EXPECT_EQ(image("MusicIcon"), "asset:ui/menu/music_off.png");
    EXPECT_FALSE(p.audio.playingClip(menuMusic));
    game.click("Music_btn");
    EXPECT_EQ(p.settings.integer("Music"), 1);
    EXPECT_EQ(image("MusicIcon"), "asset:ui/menu/music_on.png");
    EXPECT_TRUE(p.audio.playingClip(menuMusic));

    // The switches outlive the run.
    open();
    EXPECT_EQ(image("SoundIcon"), "asset:ui/menu/sound_on.png");
    game.click("Sound_btn");
    open();
    EXPECT_EQ(image("SoundIcon"), "asset:ui/menu/sound_off.png");
}

TEST_F(MainMenu, PlayButtonAsksForTheMainCategoriesOnlineAndOpensTheOfflineBrowserOtherwise) {
    online();
    open();
    game.click("PlayBtn_btn");
    EXPECT_TRUE(game.shown("Loding_Panel"));
    sendOut();
    EXPECT_EQ(sent("reqMainCategoryList"), 1);
    EXPECT_EQ(game.screenName(), "MainManu");

    game.platform().settings.erase("GameMode");
    open();
    game.click("PlayBtn_btn");
    game.frame();
    EXPECT_EQ(game.screenName(), "Off_Level");
    sendOut();
    EXPECT_EQ(sent("reqMainCategoryList"), 1);
}

TEST_F(MainMenu, CopyPutsTheAccountsReferCodeOnTheClipboard) {
    online();
    open();
    EXPECT_EQ(game.text("ReferCode_txt"), "ASHA77");
    game.click("Refer_btn");
    game.click("Copy_btn");
    EXPECT_EQ(game.platform().device.clipboard(), "ASHA77");
    EXPECT_EQ(game.text("RefarcodeTxt"), "Copied");
}

TEST_F(MainMenu, OfflineReferCodeIsMadeOnceFromTheAlphabet) {
    auto& p = game.platform();
    // Indexes 0, 25, 26, 51, 52, 61 and two more of the 62 letters.
    p.random.queueInts({0, 25, 26, 51, 52, 61, 7, 33});
    open();
    EXPECT_EQ(game.text("ReferCode_txt"), "AZaz09Hh");
    EXPECT_EQ(p.settings.text("refer"), "AZaz09Hh");

    const int draws = p.random.draws();
    open();
    EXPECT_EQ(game.text("ReferCode_txt"), "AZaz09Hh");
    EXPECT_EQ(p.random.draws(), draws);

    // Unscripted draws stay inside the alphabet.
    p.settings.erase("refer");
    open();
    const std::string code = game.text("ReferCode_txt");
    ASSERT_EQ(code.size(), 8u);
    const std::string alphabet = MainManuManagament::kReferAlphabet;
    for (char c : code) EXPECT_NE(alphabet.find(c), std::string::npos) << code;
}

TEST_F(MainMenu, OnlineProfileAndRingPicture) {
    auto& p = game.platform();
    online();
    record().UserName = "Asha";
    record().UserLevel = 4;
    record().UserPic = platform::Image{"asset:pictures/guest.png", 64, 64};

    // Five characters or fewer: the default ring, no download.
    record().RingLoginUrl = "http:";
    open();
    EXPECT_EQ(game.text("User_Name"), "Asha");
    EXPECT_EQ(game.text("User_Level"), "4");
    EXPECT_EQ(image("User_Pic"), "asset:pictures/guest.png");
    EXPECT_EQ(image("Ring_Pic"), "asset:rings/ring-01.png");
    EXPECT_TRUE(p.http.requests().empty());

    const std::string ring = "https://pics.example/rings/ring-03.png";
    record().RingLoginUrl = ring;
    p.http.answer(ring, sim::SimHttpAnswer::image(96, 96));
    open();
    game.frame();
    EXPECT_EQ(game.view("Ring_Pic").image(), sim::SimHttpClient::imageFor(ring, 96, 96));

    // A download that fails falls back to the default ring.
    p.http.answer(ring, sim::SimHttpAnswer::networkError());
    open();
    game.frame();
    EXPECT_EQ(image("Ring_Pic"), "asset:rings/ring-01.png");
}

// The guest's login offers, on the menu and in the profile panel, start the transfers.
TEST_F(MainMenu, GuestTransferButtonsOnTheMenuAndTheProfilePanel) {
    struct Logins : SocialLogin, GamePlatformLogin {
        int facebook = 0, google = 0;
        void Init() override {}
        void Login(bool) override {}
        void TransferFacebookSignIn() override { ++facebook; }
        void LogOut() override {}
        void Login() override {}
        void SignIn(bool) override {}
        void TransferGoogleSignIn() override { ++google; }
    } logins;
    game.world().setInstance<SocialLogin>(&logins);
    game.world().setInstance<GamePlatformLogin>(&logins);
    online();
    game.platform().settings.presetString("LoginStatus", "Guest");
    record().UserName = "Guest 7";
    open();
    game.click("Transfer_Facebook_btn");
    game.click("Transfer_Google_btn");
    EXPECT_EQ(record().socialLogintype, "Google");

    game.click("Profile_btn");
    ASSERT_TRUE(game.shown("Profile_Panel"));
    View* panel = &game.view("Profile_Panel");
    EXPECT_EQ(panel->find("User_Name")->text(), "Guest 7");
    EXPECT_TRUE(panel->find("Login_panel")->activeInHierarchy());
    game.click("Profile_Transfer_Facebook_btn");
    game.click("Profile_Transfer_Google_btn");
    EXPECT_EQ(logins.facebook, 2);
    EXPECT_EQ(logins.google, 2);
    game.click("Profile_Close_btn");
    EXPECT_FALSE(game.shown("Profile_Panel"));
}

TEST_F(MainMenu, ShowsWhileTheServerIsGoneAndUntilTheLinkIsBack) {
    auto& socket = game.platform().socket;
    ServerController::inst(game.world())->Activate();
    game.frame();
    open();
    EXPECT_FALSE(game.shown("ServerGone_Panel"));
    socket.deliverDisconnect();
    game.advance(0.1);
    EXPECT_TRUE(game.shown("ServerGone_Panel"));
    EXPECT_EQ(game.text("ServerGone_txt"), "No connection to the server. Reconnecting...");
    socket.deliverConnect();
    game.advance(0.1);
    EXPECT_FALSE(game.shown("ServerGone_Panel"));
}

TEST_F(MainMenu, BackKeyOpensTheQuitPanel) {
    open();
    EXPECT_FALSE(game.shown("QuitGame_Panel"));
    game.back();
    game.frame();
    EXPECT_TRUE(game.shown("QuitGame_Panel"));
    game.click("Quit_No_btn");
    EXPECT_FALSE(game.shown("QuitGame_Panel"));
    EXPECT_EQ(game.platform().bridge.count("quitApp"), 0);

    game.back();
    game.frame();
    game.click("Quit_Yes_btn");
    EXPECT_EQ(game.platform().bridge.count("quitApp"), 1);
}

}  // namespace
}  // namespace kw::test
