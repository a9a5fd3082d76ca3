// The ring choice panel: one entry per offered ring with its placeholder until the ring
// picture arrives, the pick, the confirm that needs a pick, and the request by login kind.
#include <gtest/gtest.h>

#include "game/accounts/RingCreation.hpp"
#include "tests/accounts/accounts_fixture.hpp"

namespace kw::test {
namespace {

std::string ringUrl(int i) {
    return "https://pics.example/rings/r" + std::to_string(i) + ".png";
}

class RingPanel : public AccountsFixture {
  protected:
    void SetUp() override {
        openLogin();
        record().UserPic = platform::Image{"asset:pictures/guest.png"};
    }
    void offer(int rings) {
        std::vector<Ring> list;
        for (int i = 0; i < rings; ++i) {
            list.push_back({ringUrl(i)});
            game.platform().http.answer(ringUrl(i), sim::SimHttpAnswer::image());
        }
        record().ringlist = list;
        RingCreation::inst(game.world())->OnCreateRing();
    }
    View& entry(int i) { return *game.view("content").children().at(std::size_t(i)); }
    View& entryImage(int i) { return *entry(i).find("RingItem_img"); }
    void pick(int i) { ASSERT_TRUE(entry(i).find("RingItem_btn")->click()); }
    static platform::Image placeholder(int i) {
        char name[40];
        std::snprintf(name, sizeof name, "asset:rings/ring-%02d.png", i + 1);
        return {name};
    }
};

TEST_F(RingPanel, EntriesStartAsPlaceholdersAndShowTheirRingsOnceDownloaded) {
    offer(3);
    EXPECT_TRUE(game.shown("RingPanel"));
    EXPECT_FALSE(game.shown("Loding_Panel"));
    EXPECT_EQ(game.view("Profile").image(), platform::Image{"asset:pictures/guest.png"});
    EXPECT_FLOAT_EQ(game.view("scrollbar").value(), 1);
    ASSERT_EQ(game.view("content").children().size(), 3u);
    ASSERT_TRUE(record().RingArray);
    EXPECT_EQ(record().RingArray->size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(entryImage(i).image(), placeholder(i)) << i;
    game.advance(0.2);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(entryImage(i).image(), sim::SimHttpClient::imageFor(ringUrl(i))) << i;
}

TEST_F(RingPanel, TheLastPickIsTheOneSent) {
    offer(3);
    game.frame();
    pick(2);
    EXPECT_EQ(game.view("ProfileRing").image(), placeholder(2));
    pick(0);
    EXPECT_EQ(game.view("ProfileRing").image(), placeholder(0));
    EXPECT_EQ(record().RingIndex, 0);
    EXPECT_EQ(record().RingLoginUrl, ringUrl(0));
    game.click("RingSelect_btn");
    game.frame();
    EXPECT_EQ(game.screenName(), "MainManu");  // without waiting for the answer
    game.advance(1);
    EXPECT_EQ(payload("reqRingUpdate")["ringpic"], ringUrl(0));
}

TEST_F(RingPanel, ConfirmingNeedsAPick) {
    offer(2);
    game.frame();
    game.click("RingSelect_btn");
    game.advance(1);
    EXPECT_TRUE(game.shown("ErorrTxt"));
    EXPECT_EQ(game.screenName(), "Login");
    EXPECT_TRUE(accountEvents().empty());
    pick(1);
    game.click("RingSelect_btn");
    game.frame();
    EXPECT_EQ(game.screenName(), "MainManu");
}

TEST(RingChoice, TheRequestFollowsTheStoredLogin) {
    for (const auto& [status, event] :
         {std::pair{"Guest", "reqGuestRingUpdate"}, std::pair{"Facebook", "reqRingUpdate"},
          std::pair{"Google", "reqRingUpdate"}}) {
        SCOPED_TRACE(status);
        AccountsGame g;
        g.openLogin();
        g.game.platform().settings.setString("LoginStatus", status);
        g.game.platform().settings.setString("UserName", "srv-1");
        g.record().ringlist = std::vector<Ring>{{ringUrl(0)}};
        RingCreation::inst(g.game.world())->OnCreateRing();
        g.game.frame();
        g.game.click("RingItem_btn");
        g.game.click("RingSelect_btn");
        g.game.advance(1);
        EXPECT_EQ(g.accountEvents(), std::vector<std::string>{event});
        EXPECT_EQ(g.payload(event)["userid"], "srv-1");
    }
}

TEST_F(RingPanel, ListsWithoutOrBeyondThePlaceholders) {
    offer(0);
    EXPECT_TRUE(game.shown("RingPanel"));
    EXPECT_FALSE(game.shown("Loding_Panel"));
    EXPECT_TRUE(game.view("content").children().empty());

    offer(11);  // one more ring than the design has placeholders
    ASSERT_EQ(game.view("content").children().size(), 11u);
    EXPECT_EQ(entryImage(9).image(), placeholder(9));
    EXPECT_TRUE(entryImage(10).image().empty());
}

}  // namespace
}  // namespace kw::test
