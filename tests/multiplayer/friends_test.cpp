// The friend list and invitations on the main menu: the rows and their invite control,
// the lines for a guest and for no friends, an incoming invitation accepted or declined,
// the inviter's notices, and an invitation that finds the player busy elsewhere.
#include <gtest/gtest.h>

#include "game/model/PlayerRecord.hpp"
#include "tests/multiplayer/match_fixture.hpp"

namespace kw::test {
namespace {

class FriendsTest : public MatchFixture {
  protected:
    void openMenu() {
        game.loadScreen("MainManu");
        game.frame();
        game.frame();
    }
    static nlohmann::json friendRecord(const std::string& id, const std::string& name,
                                       bool online) {
        return {{"onOff", online},
                {"userid", id},
                {"name", name},
                {"profilepic", "http://server:7350/pictures/avatars/" + id + ".png"},
                {"ringpic", "http://server:7350/pictures/rings/ring-02.png"}};
    }
    static nlohmann::json invitation(const std::string& from, const std::string& to,
                                     const std::string& room = "room-7") {
        return {{"status", true},
                {"msg", "invitation"},
                {"roomname", room},
                {"userid", from},
                {"name", from == "me" ? "Asha" : "Ravi"},
                {"profilepic", "http://server:7350/pictures/avatars/" + from + ".png"},
                {"ringpic", ""},
                {"frienduserid", to},
                {"friendname", to == "me" ? "Asha" : "Ravi"}};
    }
    View& row(std::size_t i) { return *game.view("Friends_Base").child(i); }
    View& inRow(std::size_t i, const char* name) { return *row(i).find(name); }
};

TEST_F(FriendsTest, TheListShowsEachFriendWithPictureRingAndStateAndInvitesOnlineOnes) {
    openMenu();
    game.click("Friends_btn");
    EXPECT_TRUE(game.shown("Friends_Panel"));
    EXPECT_EQ(game.text("Friends_Empty_txt"), "Loading your friends...");
    game.advance(0.6);
    ASSERT_EQ(sent("reqFriendList").size(), 1u);
    EXPECT_EQ(sent("reqFriendList")[0].payload, (nlohmann::json{{"userid", "me"}}));

    game.platform().socket.deliver(
        "resFriendList",
        {{"status", true},
         {"msg", "friends"},
         {"friendList", nlohmann::json::array({friendRecord("ravi", "Ravi", true),
                                               friendRecord("mira", "Mira", false)})}});
    game.frame();
    game.frame();
    ASSERT_EQ(game.view("Friends_Base").children().size(), 2u);
    EXPECT_FALSE(game.shown("Friends_Empty_txt"));
    EXPECT_EQ(inRow(0, "FriendRow_Name").text(), "Ravi");
    EXPECT_EQ(inRow(0, "FriendRow_Online").text(), "Online");
    EXPECT_EQ(inRow(0, "FriendRow_Ring").image().source, "asset:rings/ring-02.png");
    EXPECT_TRUE(inRow(0, "FriendRow_Invite_btn").interactable());
    EXPECT_EQ(inRow(1, "FriendRow_Name").text(), "Mira");
    EXPECT_EQ(inRow(1, "FriendRow_Online").text(), "Offline");
    EXPECT_FALSE(inRow(1, "FriendRow_Invite_btn").interactable());

    inRow(0, "FriendRow_Invite_btn").click();
    game.advance(0.6);
    ASSERT_EQ(sent("reqPlayInvitation").size(), 1u);
    EXPECT_EQ(sent("reqPlayInvitation")[0].payload["frienduserid"], "ravi");
    EXPECT_EQ(sent("reqPlayInvitation")[0].payload["name"], "Asha");
    EXPECT_FALSE(inRow(0, "FriendRow_Invite_btn").interactable());  // one invitation per tap

    // A new list replaces the rows.
    game.platform().socket.deliver(
        "resFriendList",
        {{"status", true},
         {"friendList", nlohmann::json::array({friendRecord("mira", "Mira", true)})}});
    game.frame();
    game.frame();
    ASSERT_EQ(game.view("Friends_Base").children().size(), 1u);
    EXPECT_EQ(inRow(0, "FriendRow_Name").text(), "Mira");
}

TEST_F(FriendsTest, AGuestAndAPlayerWithoutFriendsAreToldWhy) {
    struct Case {
        const char* language;
        bool status;
        const char* line;
    };
    const Case cases[] = {
        {"english", false, "Sign in with Facebook or Google Play Games to play with your friends."},
        {"english", true,
         "None of your friends plays Kwelmora yet. Invite them with your refer code!"},
        {"hindi", false, "दोस्तों के साथ खेलने के लिए Facebook या Google Play Games से साइन इन करें।"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        game.world().settings().setString("language", c.language);
        openMenu();
        game.platform().socket.deliver(
            "resFriendList",
            {{"status", c.status}, {"msg", "none"}, {"friendList", nlohmann::json::array()}});
        game.frame();
        EXPECT_TRUE(game.shown("Friends_Panel"));
        EXPECT_TRUE(game.shown("Friends_Empty_txt"));
        EXPECT_EQ(game.text("Friends_Empty_txt"), c.line);
        EXPECT_TRUE(game.view("Friends_Base").children().empty());
    }
}

TEST_F(FriendsTest, AnAcceptedInvitationLeadsIntoTheMatchWithoutASearch) {
    openMenu();
    game.platform().socket.deliver("resPlayInvitation", invitation("ravi", "me"));
    game.frame();
    ASSERT_TRUE(game.shown("Invite_Popup"));
    EXPECT_EQ(game.text("Invite_Message_txt"), "Ravi invites you to a match");
    game.click("Invite_Accept_btn");
    EXPECT_FALSE(game.shown("Invite_Popup"));
    const auto& record = game.world().shared<SpaceScreenStatics>();
    EXPECT_EQ(record.InviteFrdUid, "ravi");
    EXPECT_EQ(record.RoomName, "room-7");
    game.advance(0.6);
    ASSERT_EQ(sent("reqRoomConnect").size(), 1u);
    EXPECT_EQ(
        sent("reqRoomConnect")[0].payload,
        (nlohmann::json{{"frienduserid", "ravi"}, {"roomname", "room-7"}, {"type", "accept"}}));

    auto& socket = game.platform().socket;
    socket.deliver("resRoomConnect",
                   {{"status", true}, {"type", "accept"}, {"roomname", "room-7"}});
    socket.deliver(
        "resRandomConnect",
        matchAnswer(false, nlohmann::json::array({user("ravi", "Ravi"), user("me", "Asha")}), 10,
                    "room-7"));
    ASSERT_TRUE(game.runUntil([&] { return game.screenName() == "Multiplayer"; }, 1));
    game.frame();
    EXPECT_TRUE(game.shown("Matching_Player"));
    EXPECT_EQ(game.text("Player1_txt"), "Asha");
    EXPECT_EQ(game.text("Player2_txt"), "Ravi");
    game.advance(0.6);
    EXPECT_TRUE(sent("reqRandomConnect").empty());
}

TEST_F(FriendsTest, TheInviterWaitsForTheMatchAnswerOnTheMatchScreen) {
    openMenu();
    auto& socket = game.platform().socket;
    socket.deliver("resAcceptInvitation", {{"status", true}, {"roomname", "room-8"}});
    ASSERT_TRUE(game.runUntil([&] { return game.screenName() == "Multiplayer"; }, 1));
    game.frame();
    EXPECT_TRUE(game.shown("Map"));
    EXPECT_TRUE(game.shown("Search_Invite_txt"));
    EXPECT_FALSE(game.shown("Search_Message_txt"));
    socket.deliver(
        "resRandomConnect",
        matchAnswer(false, nlohmann::json::array({user("me", "Asha"), user("ravi", "Ravi")}), 10,
                    "room-8"));
    game.frame();
    EXPECT_TRUE(game.shown("Matching_Player"));
    game.advance(0.6);
    EXPECT_TRUE(sent("reqRandomConnect").empty());
}

TEST_F(FriendsTest, DeclineAnswersAndTheInviterHearsHowItWent) {
    struct Case {
        const char* reason;
        const char* notice;
    };
    const Case cases[] = {
        {"declined", "Ravi declined your invitation."},
        {"expired", "Ravi did not answer in time."},
        {"busy", "Ravi is playing another match."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        openMenu();
        auto& socket = game.platform().socket;
        socket.deliver("resPlayInvitation", invitation("me", "ravi"));
        game.frame();
        ASSERT_TRUE(game.shown("Invite_Notice_Panel"));
        EXPECT_EQ(game.text("Invite_Notice_txt"),
                  "Invitation sent to Ravi. Waiting for the answer...");
        EXPECT_FALSE(game.shown("Invite_Popup"));
        socket.deliver("resDeclineRoom", {{"status", true},
                                          {"reason", c.reason},
                                          {"roomname", "room-7"},
                                          {"frienduserid", "ravi"},
                                          {"name", "Ravi"}});
        game.frame();
        EXPECT_EQ(game.text("Invite_Notice_txt"), c.notice);
        game.click("Invite_Notice_Close_btn");
        EXPECT_FALSE(game.shown("Invite_Notice_Panel"));
    }

    // The invited side declines.
    game.platform().socket.deliver("resPlayInvitation", invitation("ravi", "me", "room-9"));
    game.frame();
    game.click("Invite_Decline_btn");
    EXPECT_FALSE(game.shown("Invite_Popup"));
    game.advance(0.6);
    ASSERT_EQ(sent("reqRoomConnect").size(), 1u);
    EXPECT_EQ(sent("reqRoomConnect")[0].payload["type"], "decline");
    EXPECT_EQ(sent("reqRoomConnect")[0].payload["roomname"], "room-9");
    // An accepted invitation that is gone meanwhile says so.
    game.platform().socket.deliver("resRoomConnect", {{"status", false}, {"msg", "gone"}});
    game.frame();
    EXPECT_EQ(game.text("Invite_Notice_txt"), "This invitation is no longer open.");
}

TEST_F(FriendsTest, AnInvitationInHindiAndOneThatFindsThePlayerBusy) {
    game.world().settings().setString("language", "hindi");
    openMenu();
    game.platform().socket.deliver("resPlayInvitation", invitation("ravi", "me"));
    game.frame();
    EXPECT_EQ(game.text("Invite_Message_txt"), "Ravi आपको मैच के लिए बुला रहे हैं");
    // A second invitation while one is shown is declined.
    game.platform().socket.deliver("resPlayInvitation", invitation("mira", "me", "room-8"));
    game.frame();
    game.advance(0.6);
    ASSERT_EQ(sent("reqRoomConnect").size(), 1u);
    EXPECT_EQ(sent("reqRoomConnect")[0].payload["roomname"], "room-8");
    EXPECT_EQ(sent("reqRoomConnect")[0].payload["type"], "decline");
    EXPECT_EQ(game.text("Invite_Message_txt"), "Ravi आपको मैच के लिए बुला रहे हैं");

    // Away from the main menu an invitation is declined at once.
    game.loadScreen("MatchServices");
    game.frame();
    game.platform().socket.deliver("resPlayInvitation", invitation("ravi", "me", "room-5"));
    game.frame();
    game.advance(0.6);
    const auto answers = sent("reqRoomConnect");
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(
        answers[1].payload,
        (nlohmann::json{{"frienduserid", "ravi"}, {"roomname", "room-5"}, {"type", "decline"}}));
}

}  // namespace
}  // namespace kw::test
