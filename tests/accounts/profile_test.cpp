// The profile panel: the guest's login offer, the texts of the record, the ring picture
// or the default ring, and the balances following every change.
#include <gtest/gtest.h>

#include "game/accounts/ProfileManagement.hpp"
#include "tests/accounts/accounts_fixture.hpp"

namespace kw::test {
namespace {

const char* kDesign = R"({"name":"Profile","behaviours":[{"type":"UiManager"}],"views":[
  {"name":"Loding_Panel","kind":"panel","active":true},
  {"name":"Profile_Panel","kind":"panel","active":false,
   "behaviours":[{"type":"ProfileManagement","DefaultSprite":"rings/ring-01.png"}],
   "children":[
    {"name":"User_Pic","kind":"image"},{"name":"Ring_Pic","kind":"image"},
    {"name":"User_Level_txt","kind":"text"},{"name":"User_Name","kind":"text"},
    {"name":"Coins_txt","kind":"text"},{"name":"Dimond_txt","kind":"text"},
    {"name":"Login_panel","kind":"panel"}]}]})";

TEST(Profile, ShowsThePlayerAndTheRingOrTheDefault) {
    const struct {
        const char* name;
        const char* status;
        std::optional<std::string> ring;
        sim::SimHttpAnswer download;
        bool loginOffer;
        bool downloadedRing;
    } cases[] = {
        {"guest with a ring", "Guest", "https://pics.example/ring.png", sim::SimHttpAnswer::image(),
         true, true},
        {"social, ring not downloadable", "Facebook", "https://pics.example/ring.png",
         sim::SimHttpAnswer::networkError(), false, false},
        {"social, no ring yet", "Google", std::nullopt, sim::SimHttpAnswer::image(), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sim::SimGame game;
        game.platform().assets.put("screens/Profile.json", kDesign);
        game.platform().settings.setString("LoginStatus", c.status);
        game.platform().settings.setString("GameMode", "online");
        if (c.ring) game.platform().http.answer(*c.ring, c.download);
        auto& record = game.world().shared<SpaceScreenStatics>();
        record.UserName = "Asha";
        record.UserPic = platform::Image{"asset:pictures/guest.png"};
        record.UserLevel = 7;
        record.CoinsCounter = 1500;
        record.DimondCounter = 12;
        record.RingLoginUrl = c.ring;
        game.loadScreen("Profile");
        game.view("Profile_Panel").setActive(true);
        game.advance(0.1);
        EXPECT_EQ(game.shown("Login_panel"), c.loginOffer);
        EXPECT_EQ(game.text("User_Name"), "Asha");
        EXPECT_EQ(game.text("User_Level_txt"), "7");
        EXPECT_EQ(game.view("User_Pic").image(), platform::Image{"asset:pictures/guest.png"});
        EXPECT_EQ(game.text("Coins_txt"), "1500");
        EXPECT_EQ(game.text("Dimond_txt"), "12");
        EXPECT_FALSE(game.shown("Loding_Panel"));
        EXPECT_EQ(game.view("Ring_Pic").image(), c.downloadedRing
                                                     ? sim::SimHttpClient::imageFor(*c.ring)
                                                     : platform::Image{"asset:rings/ring-01.png"});

        record.CoinsCounter = 900;
        record.DimondCounter = 3;
        game.advance(0.05);
        EXPECT_EQ(game.text("Coins_txt"), "900");
        EXPECT_EQ(game.text("Dimond_txt"), "3");
    }
}

}  // namespace
}  // namespace kw::test
