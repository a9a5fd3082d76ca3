// The notification bell and panel: the lists the server sends, the badge, the two tabs, the
// mails by kind, and the claim of a reward.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/engine/View.hpp"
#include "tests/wallet/wallet_fixture.hpp"

namespace kw::test {
namespace {

using nlohmann::json;

// Delivers the general list and the reward list as server answers and checks what the bell, the
// panel and the mails make of them. Generals() and Reward() build the entries, and lists() sends
// both answers, each followed by a frame. The stored GeneralNotiCount is the link between visits:
// the badge counts general entries beyond it plus the rewards, and opening the panel raises it to
// the current number. Language, login type and seen count are set before open(), and the lists
// arrive before the bell is clicked.
json Generals(int count) {
    json list = json::array();
    for (int i = 0; i < count; ++i)
        list.push_back(
            {{"title", "News " + std::to_string(i)}, {"text", "Text " + std::to_string(i)}});
    return {{"notifylist", list}};
}

// The list spells the field "diamonds", while a claim and its answer use "diamond".
json Reward(const std::string& id, const std::string& type, int coin, int diamonds,
            const std::string& name = "") {
    return {{"_id", id},    {"type", type}, {"uid", "u"},
            {"coin", coin}, {"name", name}, {"diamonds", diamonds}};
}

class Notifications : public WalletFixture {
  protected:
    void lists(int generals, const json& rewards) {
        answer("resNotificationList", Generals(generals));
        answer("resReferNotification", {{"notification", rewards}});
    }
    View& mails() { return game.view("Mail_Content"); }
    View& rows() { return game.view("Notifi_Content"); }
};

TEST_F(Notifications, TheMenuAsksForBothListsAndForTheRewardsEveryMinute) {
    game.platform().settings.presetString("language", "hindi");
    open();
    EXPECT_TRUE(game.shown("Loding_Panel"));
    sendOut();
    EXPECT_EQ(sent("reqNotificationList"), 1);
    EXPECT_EQ(payload("reqNotificationList"), (json{{"language", "hindi"}}));
    // Two requests go out before any minute has passed, so the two advances of 60 seconds below
    // bring the total to 3 and then 4.
    EXPECT_EQ(sent("reqReferNotification"), 2);  // at start, and the refresh starts at once
    EXPECT_EQ(payload("reqReferNotification"), (json{{"userid", "user-1"}}));
    game.advance(60);
    EXPECT_EQ(sent("reqReferNotification"), 3);
    game.advance(60);
    EXPECT_EQ(sent("reqReferNotification"), 4);
    // The general list's answer hides the loading panel it showed.
    answer("resNotificationList", Generals(3));
    // The record takes the length of the list, not a number sent by the server.
    EXPECT_EQ(record().GeneralNotiCount, 3);
    EXPECT_FALSE(game.shown("Loding_Panel"));
}

TEST_F(Notifications, TheBadgeCountsWhatIsNew) {
    struct Case {
        int generals, seen, rewards;
        std::string badge;  // "" for none
    };
    // The badge is the general entries not yet seen plus the rewards: 5 - 3 + 2 = 4. If more were
    // seen than the server now lists, as with 2 against 5, there is no badge rather than a
    // negative number.
    const Case cases[] = {
        {4, 4, 0, ""}, {5, 3, 2, "4"}, {0, 0, 1, "1"}, {3, 0, 0, "3"}, {2, 5, 0, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.generals) + " " + std::to_string(c.seen) + " " +
                     std::to_string(c.rewards));
        game.platform().settings.presetInt("GeneralNotiCount", c.seen);
        open();
        json rewards = json::array();
        for (int i = 0; i < c.rewards; ++i)
            rewards.push_back(Reward("r" + std::to_string(i), "refer", 10, 0));
        lists(c.generals, rewards);
        // The badge's text is compared only when one is due; a hidden badge may hold any text.
        EXPECT_EQ(game.shown("HowManyNotifi"), !c.badge.empty());
        if (!c.badge.empty()) {
            EXPECT_EQ(game.text("HowManyNotifi_text"), c.badge);
        }
        // The bell's picture follows the same condition as the badge.
        EXPECT_EQ(image("Notifi_btn"),
                  c.badge.empty() ? "asset:ui/wallet/bell_off.png" : "asset:ui/wallet/bell_on.png");
    }
}

TEST_F(Notifications, OpeningShowsEveryRowAndMailAndCountsTheGeneralOnesAsSeen) {
    open();
    lists(5, json::array({Reward("r1", "refer", 50, 0, "Player7")}));
    game.click("Bell_btn");
    EXPECT_TRUE(game.shown("NotificationPanel"));
    // Opening stores 5 as seen, so the badge falls to 5 - 5 + 1 = 1 while the panel is still open.
    EXPECT_EQ(game.platform().settings.integer("GeneralNotiCount"), 5);
    ASSERT_EQ(rows().children().size(), 5u);
    EXPECT_EQ(rows().children()[0]->find("Title")->text(), "News 0");
    EXPECT_EQ(rows().children()[4]->find("Message")->text(), "Text 4");
    EXPECT_EQ(mails().children().size(), 1u);
    EXPECT_FALSE(game.shown("GeneralText"));
    // The reward tab is not the chosen one here, so the view's own active flag is checked instead
    // of whether it is on screen.
    EXPECT_FALSE(game.view("RewardText").activeSelf());
    // What is left new is the reward.
    EXPECT_EQ(game.text("HowManyNotifi_text"), "1");

    // The general tab is chosen; the reward tab shows the mails.
    EXPECT_TRUE(game.shown("GeneralPanel"));
    // The chosen tab's button takes no clicks, so at any of these steps just the other tab can be
    // picked.
    EXPECT_FALSE(game.view("Normal").interactable());
    game.click("Reward");
    EXPECT_TRUE(game.shown("RewardPanel"));
    EXPECT_FALSE(game.shown("GeneralPanel"));
    EXPECT_FALSE(game.view("Reward").interactable());
    game.click("Normal");
    EXPECT_TRUE(game.shown("GeneralPanel"));

    // Opened again without closing, every row and mail is added again.
    game.world().screen()->root().find("Bell_btn")->click();
    EXPECT_EQ(rows().children().size(), 10u);
    EXPECT_EQ(mails().children().size(), 2u);

    // Closing empties the panel and the reward list until the next refresh.
    game.click("Notifi_Close_btn");
    // A frame passes before the children are counted, so that the removed rows and mails are gone.
    game.frame();
    EXPECT_FALSE(game.shown("NotificationPanel"));
    EXPECT_TRUE(rows().children().empty());
    EXPECT_TRUE(mails().children().empty());
    game.click("Bell_btn");
    // No new list was delivered since closing, so the reopened panel has no mail and the text for
    // an empty reward list is active.
    EXPECT_TRUE(mails().children().empty());
    EXPECT_TRUE(game.view("RewardText").activeSelf());
}

TEST_F(Notifications, EachKindOfRewardHasItsMail) {
    struct Case {
        json reward;
        std::string socialLogin, language;
        std::string title, message, value, picture, icon;
    };
    // Case "b" has both 50 coins and 2 diamonds: the mail shows the diamonds. Coins are shown when
    // there are none, as in "d". Login mails take their wording and icon from the player's login
    // type, with Facebook standing in for an empty one, while refer mails use the name in the
    // reward.
    const Case cases[] = {
        {Reward("a", "refer", 50, 0, "Player7"), "", "english", "Thanks For Refer",
         "You get reward For Refer Player7", "50", "coin", "mail_refer"},
        {Reward("b", "social", 50, 2), "Google", "english", "Thanks For Login",
         "You get reward For Login With Google.", "2", "diamond", "mail_google"},
        {Reward("c", "social", 0, 3), "Facebook", "english", "Thanks For Login",
         "You get reward For Login With Facebook.", "3", "diamond", "mail_facebook"},
        {Reward("d", "social", 20, 0), "", "english", "Thanks For Login",
         "You get reward For Login With Facebook.", "20", "coin", "mail_facebook"},
        {Reward("e", "refer", 50, 0, "Asha"), "", "hindi", "रेफ़र के लिए धन्यवाद", "रेफ़र का इनाम, Asha",
         "50", "coin", "mail_refer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // The language left by an earlier case would carry over, so every case writes its own, and
        // its login type too.
        game.platform().settings.presetString("language", c.language);
        record().socialLogintype = c.socialLogin;
        open();
        lists(0, json::array({c.reward}));
        game.click("Bell_btn");
        // An ASSERT, because the next line takes the first child.
        ASSERT_EQ(mails().children().size(), 1u);
        View& mail = *mails().children()[0];
        EXPECT_EQ(mail.find("Title_txt")->text(), c.title);
        EXPECT_EQ(mail.find("Message_txt")->text(), c.message);
        EXPECT_EQ(mail.find("RewardValue_txt")->text(), c.value);
        EXPECT_EQ(mail.find("Reward_img")->image().source, "asset:ui/wallet/" + c.picture + ".png");
        EXPECT_EQ(mail.find("Notifi_icon_img")->image().source,
                  "asset:ui/wallet/" + c.icon + ".png");
        EXPECT_EQ(mail.find("ActionButton_txt")->text(), c.language == "hindi" ? "लें" : "Claim");
    }
    // Other kinds, and a missing kind, add no mail.
    open();
    // One reward has a type without a mail, the other has no type at all; both are passed over
    // without stopping the panel.
    lists(0, json::array({Reward("x", "bonus", 5, 0), json{{"_id", "y"}, {"coin", 5}}}));
    game.click("Bell_btn");
    EXPECT_TRUE(mails().children().empty());
}

TEST_F(Notifications, AClaimAsksOnceAndTheMailGoesASecondAfterTheAnswer) {
    record().CoinsCounter = 100;
    open();
    lists(0, json::array({Reward("r9", "refer", 500, 0, "Ravi")}));
    game.click("Bell_btn");
    // The panel opens on the general tab, and a hidden view takes no tap, so the reward tab is
    // chosen before the mail's button.
    game.click("Reward");
    EXPECT_TRUE(tap("Action_btn"));
    EXPECT_FALSE(tap("Action_btn"));
    sendOut();
    ASSERT_EQ(sent("reqClaimNotification"), 1);
    // Copied, because the generated id is erased before the exact comparison.
    json claim = payload("reqClaimNotification");
    EXPECT_FALSE(claim.value("requestid", "").empty());  // resent with it after a re-login
    claim.erase("requestid");
    EXPECT_EQ(claim, (json{{"userid", "user-1"},
                           {"ltype", "guest"},
                           {"_id", "r9"},
                           {"coin", 500},
                           {"diamond", 0}}));

    // An answer without the id keeps the mail (and the loading panel).
    game.view("Loding_Panel").setActive(true);
    // The answer has a wallet but no "_id", so it cannot be matched to a mail.
    answer("resClaimNotification", {{"rewards", {{"coin", 600}, {"diamond", 3}}}});
    EXPECT_TRUE(game.shown("Loding_Panel"));
    // Longer than the one second a matched mail waits, so the mail still being there proves that
    // no removal was started.
    game.advance(2);
    ASSERT_EQ(mails().children().size(), 1u);

    // The coins come as the string "600" here and are still read as a number. They are the new
    // total, 100 + 500, and replace the record's value.
    answer("resClaimNotification", {{"rewards", {{"coin", "600"}, {"diamond", 3}, {"_id", "r9"}}}});
    EXPECT_EQ(record().CoinsCounter, 600);
    EXPECT_EQ(record().DimondCounter, 3);
    EXPECT_FALSE(game.shown("Loding_Panel"));
    // The two steps lie on either side of one second: the mail is there at 0.9 and gone at 1.1.
    game.advance(0.9);
    EXPECT_EQ(mails().children().size(), 1u);
    game.advance(0.2);
    EXPECT_TRUE(mails().children().empty());
    EXPECT_EQ(sent("reqCoinUpdate"), 0);  // the claim effect only shows it
}

}  // namespace
}  // namespace kw::test
