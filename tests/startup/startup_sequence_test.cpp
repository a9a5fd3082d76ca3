#include <gtest/gtest.h>

#include <optional>

#include "game/audio/ClipTable.hpp"
#include "game/startup/VersionCheck.hpp"
#include "tests/startup/start_fixture.hpp"

namespace kw::test {
namespace {

class StartupSequenceTest : public StartFixture {};

TEST(VersionCheck, ComparesVersionsAsNumbers) {
    const struct {
        const char* published;
        const char* app;
        bool update;
    } cases[] = {
        {"1.7", "1.7", false},  {"1.8", "1.7", true},   {"1.10", "1.9", false},
        {"2", "1.7", true},     {"1.6", "1.7", false},  {"", "1.7", false},
        {"abc", "1.7", false},  {"1.8x", "1.7", false}, {"1.8", "not a version", false},
        {" 1.8 ", "1.7", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VersionCheck::UpdateAvailable(c.published, c.app), c.update)
            << c.published << " against " << c.app;
}

TEST(VersionCheck, NoticeHasOneArrowLinePerItem) {
    EXPECT_EQ(VersionCheck::NoticeText("a,b"), "=> a\n\n=> b\n\n");
    EXPECT_EQ(VersionCheck::NoticeText("Update now."), "=> Update now.\n\n");
    EXPECT_EQ(VersionCheck::NoticeText("a,,b"), "=> a\n\n=> \n\n=> b\n\n");
}

// The update notice stops the sequence; otherwise the login dispatch runs (a fresh
// device goes to "Login").
TEST_F(StartupSequenceTest, UpdateNoticeOrLoginByVersion) {
    const struct {
        std::optional<std::string> published;
        const char* app;
        bool notice;
    } cases[] = {
        {"1.7", "1.7", false},        {"1.8", "1.7", true},   {"1.10", "1.9", false},
        {std::nullopt, "1.7", false}, {"soon", "1.7", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.published.value_or("(absent)") + " against " + c.app);
        game.platform().device.setAppVersion(c.app);
        if (c.published)
            answerKeywords(keywordList({{"GameVersion", c.published->c_str()},
                                        {"UpdateList", "Faster rounds,New categories"}}));
        else
            answerKeywords(keywordList({{"UpdateList", "Faster rounds,New categories"}}));
        game.platform().settings.erase("GameVersion");
        launch();
        game.advance(1);

        if (c.notice) {
            EXPECT_EQ(game.screenName(), "Start");
            EXPECT_TRUE(game.shown("Update_Panel"));
            EXPECT_EQ(game.text("UpdateTopic_txt"), "=> Faster rounds\n\n=> New categories\n\n");
            EXPECT_FALSE(game.logged("Fresh"));  // no login dispatch
        } else {
            EXPECT_EQ(game.screenName(), "Login");
        }
    }
}

TEST_F(StartupSequenceTest, UpdateButtonOpensTheStorePage) {
    answerKeywords(
        keywordList({{"GameVersion", "9.0"}, {"UpdateLink", "https://store.example/k"}}));
    launch();
    game.click("Update_btn");
    ASSERT_FALSE(game.platform().device.openedUrls().empty());
    EXPECT_EQ(game.platform().device.openedUrls().back(), "https://store.example/k");
}

TEST_F(StartupSequenceTest, DispatchesOnTheStoredLogin) {
    const struct {
        std::optional<std::string> status;
        const char* screen;
        const char* call;  // "" for none
        const char* ltype;
    } cases[] = {
        {std::nullopt, "Login", "", ""},
        {"Fresh", "Login", "", ""},
        {"Facebook", "Start", "Facebook Init", "social"},
        {"Google", "Start", "PlayGames Login", "social"},
        {"Guest", "Start", "", "guest"},
        {"guest", "Start", "", ""},  // states compare exactly: nothing happens
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status.value_or("(absent)"));
        auto& settings = game.platform().settings;
        if (c.status)
            settings.presetString("LoginStatus", *c.status);
        else
            settings.erase("LoginStatus");
        settings.presetString("UserName", "guest-42");
        answerKeywords(keywordList({{"GameVersion", "1.7"}}));
        launch();
        game.advance(1);

        EXPECT_EQ(game.screenName(), c.screen);
        EXPECT_TRUE(game.logged(c.status.value_or("Fresh")));
        if (*c.call) {
            EXPECT_TRUE(fakes->has(c.call));
        }
        EXPECT_EQ(fakes->calls.size(), *c.call ? 2u : 1u);  // LoadAd, then the login call
        EXPECT_EQ(record().ltype, c.ltype);
        EXPECT_EQ(game.logged("User Name = guest-42"), c.status == "Guest");
        EXPECT_EQ(stored("GameMode"), "online");
    }
}

TEST_F(StartupSequenceTest, NoNetworkAtStartShowsTheInternetErrorAndFetchesNothing) {
    game.platform().device.setReachable(false);
    answerKeywords(keywordList({{"GameVersion", "1.7"}}));
    launch();
    game.advance(2);
    EXPECT_EQ(game.screenName(), "Start");
    EXPECT_TRUE(game.shown("Error_Panel"));
    EXPECT_EQ(game.text("Error_Title_txt"), "Internet !");
    EXPECT_EQ(game.text("Error_Message_txt"), "Please check your internet connection");
    EXPECT_EQ(game.platform().http.requestCount(kKeywordUrl), 0);
}

TEST_F(StartupSequenceTest, NoNetworkAtLoginStopsSilentlyOnTheStartScreen) {
    game.platform().settings.presetString("LoginStatus", "Guest");
    answerKeywords(keywordList({{"GameVersion", "1.7"}}));
    fakes.reset();
    game.restart();
    fakes = std::make_unique<FakeTargets>(game.world());
    game.loadScreen("Start");
    game.frame();  // the fetch is on its way
    game.platform().device.setReachable(false);
    game.advance(2);

    EXPECT_EQ(game.screenName(), "Start");
    EXPECT_TRUE(game.logged("Guest"));
    EXPECT_FALSE(game.logged("User Name = "));
    EXPECT_EQ(record().ltype, "");
    EXPECT_FALSE(game.shown("Error_Panel"));
}

TEST_F(StartupSequenceTest, LoadingBarTicksEveryHalfSecondAndEndsWithTheStartScreen) {
    auto& http = game.platform().http;
    http.setAutoComplete(false);
    answerKeywords(keywordList({{"GameVersion", "1.7"}}));
    game.platform().random.queueFloats({0.5f, 1.0f, 0.75f});
    fakes.reset();
    game.restart();
    fakes = std::make_unique<FakeTargets>(game.world());
    game.loadScreen("Start");
    game.frame();

    EXPECT_TRUE(game.shown("Loding_slider"));
    EXPECT_TRUE(game.shown("Loding_Panel"));
    EXPECT_FLOAT_EQ(game.view("Loding_slider").value(), 0.5f);
    game.advance(0.75);
    EXPECT_FLOAT_EQ(game.view("Loding_slider").value(), 1.5f);
    game.advance(0.5);
    EXPECT_FLOAT_EQ(game.view("Loding_slider").value(), 2.25f);

    http.completeAll();
    game.advance(0.5);
    ASSERT_EQ(game.screenName(), "Login");
    auto* start = SpaceScreen::Inst(game.world());
    ASSERT_NE(start, nullptr);  // the start screen's controller lives on
    EXPECT_EQ(game.world().scheduler().count(start), 0u);
    game.advance(2);  // nothing touches the gone bar
}

TEST_F(StartupSequenceTest, StartPlaysTheIntroMusicAndShowsTheVersionLabel) {
    game.platform().device.setAppVersion("2.0");
    game.platform().http.setAutoComplete(false);
    launch();
    EXPECT_EQ(game.text("txtVersion"), "Ver 2.0.46");
    EXPECT_TRUE(game.platform().audio.playingClip(ClipAsset("Intro_bg")));
}

TEST_F(StartupSequenceTest, AFetchedListSwitchesOnTheServerLink) {
    game.platform().settings.presetString("LoginStatus", "Guest");
    game.platform().settings.presetString("UserName", "guest-42");
    answerKeywords(keywordList({{"GameVersion", "1.7"}}));
    launch();
    auto& socket = game.platform().socket;
    ASSERT_TRUE(game.runUntil([&] { return socket.emitCount("reqGuestLogin") == 1; }, 5));
    EXPECT_EQ(socket.connectCalls(), 1);
    EXPECT_EQ(socket.url(), game.config().gameServerUrl);
}

TEST_F(StartupSequenceTest, ASecondStartScreenControllerRemovesItself) {
    answerKeywords(keywordList({{"GameVersion", "1.7"}}));
    launch();
    ASSERT_EQ(game.screenName(), "Login");
    SpaceScreen* first = SpaceScreen::Inst(game.world());
    game.loadScreen("Start");
    game.advance(1);
    EXPECT_EQ(SpaceScreen::Inst(game.world()), first);
    EXPECT_EQ(game.platform().http.requestCount(kKeywordUrl), 1);  // no second start-up
    EXPECT_EQ(game.text("txtVersion"), "");
}

class PictureDownloadTest : public StartFixture {
  protected:
    void SetUp() override {
        answerKeywords(keywordList({{"GameVersion", "1.7"}}));
        launch();
        ASSERT_EQ(game.screenName(), "Login");
        game.view("Loding_Panel").setActive(true);
    }
    SpaceScreen& start() { return *SpaceScreen::Inst(game.world()); }
};

TEST_F(PictureDownloadTest, LoginPictureBecomesThePlayerPictureThenTheMainMenuOpens) {
    const std::string url = "http://pictures.example/me.png";
    game.platform().http.answer(url, sim::SimHttpAnswer::image(64, 64));
    start().GetLoginSprite(url);
    game.advance(0.5);
    EXPECT_EQ(game.screenName(), "MainManu");
    ASSERT_TRUE(record().UserPic.has_value());
    EXPECT_EQ(*record().UserPic, sim::SimHttpClient::imageFor(url, 64, 64));
}

TEST_F(PictureDownloadTest, AFailedLoginPictureStillOpensTheMainMenu) {
    start().GetLoginSprite("http://pictures.example/missing.png");
    game.advance(0.5);
    EXPECT_EQ(game.screenName(), "MainManu");
    EXPECT_FALSE(record().UserPic.has_value());
    EXPECT_FALSE(game.shown("Loding_Panel"));
}

TEST_F(PictureDownloadTest, RegistrationPictureOpensTheRingPanelWithTheDefaultOneWhenThereIsNone) {
    // An address too short to fetch (the server kept no picture): nothing is downloaded,
    // and the ring panel opens with the default picture instead of leaving the player
    // under the loading panel.
    for (const char* tooShort : {"", "http", "abcde"}) {
        SCOPED_TRACE(tooShort);
        game.view("Loding_Panel").setActive(true);
        record().UserPic.reset();
        fakes->calls.clear();
        start().GetSprite(tooShort);
        game.advance(0.5);
        EXPECT_EQ(game.platform().http.requestCount(tooShort), 0);
        EXPECT_TRUE(fakes->has("OnCreateRing"));
        EXPECT_FALSE(game.shown("Loding_Panel"));
        EXPECT_EQ(record().UserPic, start().GuestAvatar());
    }
    fakes->calls.clear();
    game.view("Loding_Panel").setActive(true);

    const std::string url = "http://pictures.example/new.png";
    game.platform().http.answer(url, sim::SimHttpAnswer::image());
    start().GetSprite(url);
    game.advance(0.5);
    EXPECT_TRUE(fakes->has("OnCreateRing"));
    EXPECT_FALSE(game.shown("Loding_Panel"));
    EXPECT_EQ(record().UserPic, sim::SimHttpClient::imageFor(url));
}

}  // namespace
}  // namespace kw::test
