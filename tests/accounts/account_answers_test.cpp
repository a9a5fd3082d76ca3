// The account answers: what each one writes into the player record, the daily clock
// and the screen it opens, and where a missing or unreadable field stops it.
#include <gtest/gtest.h>

#include <chrono>

#include "game/daily/TimerCounter.hpp"
#include "tests/accounts/accounts_fixture.hpp"

namespace kw::test {
namespace {

using nlohmann::json;
using namespace std::chrono;

constexpr const char* kPicture = "https://pics.example/asha.png";

class AccountAnswers : public AccountsFixture {
  protected:
    void SetUp() override {
        game.platform().http.answer(kPicture, sim::SimHttpAnswer::image(128, 128));
        openLogin();
    }
    platform::Image downloaded() { return sim::SimHttpClient::imageFor(kPicture, 128, 128); }
    TimerCounterStatics& clock() { return TimerCounter::Clock(game.world()); }
};

TEST_F(AccountAnswers, ANewSocialAccountFillsTheRecordAndOpensTheRingChoice) {
    answer("resRegister", {{"status", true}, {"flag", true}, {"data", account()}});
    game.advance(0.5);
    EXPECT_EQ(game.screenName(), "Login");
    EXPECT_TRUE(game.shown("RingPanel"));
    EXPECT_EQ(stored("UserName"), "srv-77");
    EXPECT_EQ(stored("ReferCode"), "ASHA77");
    auto& r = record();
    EXPECT_EQ(r.UserName, "Asha");
    EXPECT_EQ(r.CoinsCounter, 1200);
    EXPECT_EQ(r.DimondCounter, 35);
    EXPECT_EQ(r.UserLevel, 4);
    EXPECT_EQ(r.UserExp, 310);
    EXPECT_EQ(r.DailyRoundCounter, 2);
    EXPECT_EQ(r.IsRewardAds, "true");
    EXPECT_EQ(r.isAdsShow, "true");
    EXPECT_TRUE(r.isDailyRoundDone);
    EXPECT_EQ(r.User_Pic_Url, kPicture);
    EXPECT_EQ(r.UserPic, downloaded());
    ASSERT_TRUE(r.ringlist);
    ASSERT_EQ(r.ringlist->size(), 3u);
    EXPECT_EQ((*r.ringlist)[2].pic, "https://pics.example/rings/ring-03.png");
    ASSERT_TRUE(r.unlock);
    ASSERT_EQ(r.unlock->size(), 2u);
    EXPECT_EQ((*r.unlock)[1].coin, 50);
    EXPECT_FALSE((*r.unlock)[1].flag);
    EXPECT_EQ(r.ltype, "social");
    // "3/4/2024" is the 4th of March; the clock ticks on from there.
    EXPECT_EQ(clock().TargetTime, sys_days{2024y / March / 4} + 12h + 30min + 15s);
    const auto parts = servertime::Parts(clock().CurrantTime, clock().TargetTime);
    EXPECT_EQ(parts.hours, 2);
    EXPECT_EQ(parts.minutes, 30);
    EXPECT_LT(parts.seconds, 15);
    EXPECT_TRUE(TimerCounter::Inst(game.world())->ticking());
}

TEST_F(AccountAnswers, AKnownIdentityOpensTheMainMenu) {
    // A status of the text "true" is not the boolean: the identity is a known one.
    record().isAdsShow = "false";
    answer("resRegister", {{"status", "true"}, {"flag", false}, {"data", account()}});
    game.advance(0.5);
    EXPECT_EQ(game.screenName(), "MainManu");
    EXPECT_EQ(record().isAdsShow, "false");  // not read for a known identity
    EXPECT_FALSE(record().User_Pic_Url.has_value());
    EXPECT_EQ(record().RingLoginUrl, "https://pics.example/rings/ring-03.png");
    EXPECT_EQ(record().UserPic, downloaded());
    EXPECT_EQ(record().ltype, "social");
    EXPECT_TRUE(logHas("C = 3/4/2024 10:00:00 AM"));
    EXPECT_TRUE(logHas("T = 3/4/2024 12:30:15 PM"));
}

TEST_F(AccountAnswers, TheLoginAnswerOpensTheMainMenuWithThePlayersPicture) {
    answer("resLogin", {{"flag", true}, {"data", account()}});
    game.advance(0.5);
    EXPECT_EQ(game.screenName(), "MainManu");
    EXPECT_EQ(record().UserPic, downloaded());
    EXPECT_EQ(record().User_Pic_Url, kPicture);
    EXPECT_EQ(record().isAdsShow, "true");
    EXPECT_EQ(game.platform().analytics.last("login").parameters.at("method"), "OnLoginRequest");
}

TEST_F(AccountAnswers, AGuestLoginAlwaysShowsTheDefaultAvatar) {
    record().UserPic = platform::Image{"asset:pictures/chosen.png"};
    answer("resGuestLogin", {{"flag", false}, {"data", account()}});
    EXPECT_EQ(game.screenName(), "MainManu");
    EXPECT_EQ(record().UserPic, platform::Image{"asset:pictures/guest.png"});
    EXPECT_EQ(record().User_Pic_Url, "http://127.0.0.1:7350/pictures/avatars/guest.png");
    EXPECT_EQ(record().ltype, "guest");
    EXPECT_EQ(stored("UserName"), "srv-77");
}

TEST_F(AccountAnswers, ATransferLeavesTheDailyRoundAsItWas) {
    auto& r = record();
    r.DailyRoundCounter = 5;
    r.CourrentTime = "1/1/2024 1:00:00 AM";
    r.TargetDate = "1/2/2024 1:00:00 AM";
    r.isDailyRoundDone = true;
    r.ltype = "guest";
    answer("resTransferGuest", {{"flag", false}, {"data", account()}});
    game.advance(0.5);
    EXPECT_EQ(r.DailyRoundCounter, 5);
    EXPECT_EQ(r.CourrentTime, "1/1/2024 1:00:00 AM");
    EXPECT_TRUE(r.isDailyRoundDone);
    EXPECT_EQ(r.CoinsCounter, 1200);
    EXPECT_EQ(r.isAdsShow, "true");
    EXPECT_EQ(r.ltype, "social");
    EXPECT_EQ(game.screenName(), "MainManu");
}

// A field that is missing or unreadable ends the handler there: what came before is
// kept, nothing after it is written and the screen stays.
TEST(AccountAnswersStop, AtTheFirstFieldTheyCannotRead) {
    const struct Case {
        const char* name;
        const char* event;
        std::function<void(json&)> spoil;
        int coins;  // read before the spoiled field
        int level;  // read after it (0: not reached)
    } cases[] = {
        {"login without level", "resLogin", [](json& d) { d.erase("level"); }, 1200, 0},
        {"login with a level that is no number", "resLogin", [](json& d) { d["level"] = "four"; },
         1200, 0},
        {"register without its ring list text", "resRegister", [](json& d) { d.erase("ring"); },
         1200, 4},
        {"guest register with a day that does not exist", "resGuestRegister",
         [](json& d) { d["dailyrounddate"] = "2/30/2024 10:00:00 AM"; }, 1200, 4},
        {"guest login with a date read day first", "resGuestLogin",
         [](json& d) { d["nextrounddate"] = "15/3/2024 10:00:00 AM"; }, 1200, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AccountsGame g;
        g.openLogin();
        json data = AccountsGame::account();
        c.spoil(data);
        json body = {{"flag", true}, {"data", data}};
        if (std::string(c.event) == "resRegister") body["status"] = true;
        g.answer(c.event, body);
        g.game.advance(1);
        EXPECT_EQ(g.record().CoinsCounter, c.coins);
        EXPECT_EQ(g.record().UserLevel, c.level);
        EXPECT_EQ(g.record().ltype, "");
        EXPECT_EQ(g.game.screenName(), "Login");
        EXPECT_FALSE(g.game.shown("RingPanel"));
    }
}

TEST_F(AccountAnswers, ARegisterAnswerWithoutDataChangesNothing) {
    for (const json& body : {json{{"status", true}}, json{{"status", false}}, json::object()}) {
        answer("resRegister", body);
        EXPECT_EQ(record().CoinsCounter, 0);
        EXPECT_EQ(game.screenName(), "Login");
    }
}

TEST_F(AccountAnswers, TheLanguageAnswerRestartsTheGame) {
    const int before = game.restarts();
    answer("resChangeLanguage", {{"status", true}});
    EXPECT_EQ(game.platform().bridge.count("restartApp"), 1);
    EXPECT_GT(game.restarts(), before);
}

}  // namespace
}  // namespace kw::test
