// Request methods: the object each one builds from its arguments, the stored values
// and the player record, and whether it shows the loading panel first.
#include <gtest/gtest.h>

#include <functional>

#include "game/engine/World.hpp"
#include "game/model/MatchRecord.hpp"
#include "game/model/PlayerRecord.hpp"
#include "game/net/ServerController.hpp"
#include "sim/SimGame.hpp"

namespace kw {
namespace {

using nlohmann::json;

// Loding_Panel starts inactive, so when a case finds it shown, it was the call under test that
// opened it.
const char* kDesign = R"({
  "name": "Net",
  "behaviours": [{"type": "UiManager"}],
  "views": [
    {"name": "ServerController", "kind": "node", "behaviours": [{"type": "ServerController"}]},
    {"name": "Loding_Panel", "kind": "panel", "active": false}
  ]
})";

// Runs a table of cases, each in its own SimGame, so an emit count of 1 or a room set by one case
// can't carry over into the next. The table holds only what differs between calls; the stored
// values and the record behind the expected objects are filled in the same way for each case in
// the loop below.
TEST(Requests, EachBuildsItsObjectFromArgumentsStoreAndRecord) {
    // The event is both the name looked up on the socket and the trace label. It needn't be
    // unique: reqRandomScore appears twice, with and without the trailing answer and question
    // number.
    struct Case {
        const char* event;
        std::function<void(ServerController&)> call;
        // The whole payload except requestid. It is compared for equality, so an extra field fails
        // the case just as a missing one does.
        json expected;
        bool loading;
    };
    // A guest logs in under the device's unique identifier, as it registered.
    const std::string deviceId = "sim-device-0001";
    // In these objects userid "u-9" comes from the settings key UserName, while name "Asha" comes
    // from the record's field of the same name. Mixing up the two would swap id and display name.
    const Case cases[] = {
        {"reqRegister",
         [](auto& s) {
             // firetoken and token are expected as empty strings rather than left out, although
             // the record holds tok-123456. The guest login in the next case does send the
             // record's token.
             s.OnRegisterRequest("fb1", "Asha", "http://p/a.png", "facebook", std::nullopt, 0, 0,
                                 "");
         },
         {{"userid", "fb1"},
          {"name", "Asha"},
          {"profilepic", "http://p/a.png"},
          {"type", "facebook"},
          {"dtype", "ANDROID"},
          {"firetoken", ""},
          {"coin", 0},
          {"diamond", 0},
          {"refercode", ""},
          {"token", ""}},
         true},
        {"reqGuestLogin",
         [](auto& s) { s.OnGuestLogin(); },
         {{"userid", deviceId}, {"firetoken", "tok-123456"}, {"language", "hindi"}},
         true},
        {"reqQuesionBank",
         [](auto& s) { s.OnQuetionBankRequest("s1", "text", 100, "social"); },
         {{"userid", "u-9"},
          {"subcat", "s1"},
          {"qtype", "text"},
          {"entryfee", 100},
          {"ltype", "social"},
          {"language", "hindi"}},
         true},
        {"reqUnlockCat",
         [](auto& s) { s.OnCategoryunlockRequest("s2", 50, "UnlockCat"); },
         {{"userid", "u-9"},
          {"subcat", "s2"},
          {"coin", 50},
          {"ctype", "UnlockCat"},
          {"ltype", "guest"}},
         false},
        {"reqRandomConnect",
         [](auto& s) { s.OnConnectMultiPlayer(); },
         {{"userid", "u-9"},
          {"profilepic", "http://p/me.png"},
          {"type", "guest"},
          {"ringpic", ""},
          {"name", "Asha"},
          {"language", "hindi"},
          {"level", 3}},
         false},
        {"reqRandomGameOver",
         [](auto& s) { s.OnCallGameOver(40, true); },
         {{"userid", "u-9"},
          {"coin", 40},
          {"ltype", "guest"},
          {"level", 3},
          {"isBot", true},
          {"roomname", "room-1"}},
         false},
        {"reqRandomScore",
         [](auto& s) { s.OnGiveAns("u-9", false, "room-1", 0); },
         {{"userid", "u-9"},
          {"isans", false},
          {"roomname", "room-1"},
          {"playcoin", 0},
          {"ltype", "guest"},
          {"answer", ""},
          {"qno", 0}},
         false},
        {"reqRandomScore",
         [](auto& s) { s.OnGiveAns("u-9", true, "room-1", 50, "Delhi", 3); },
         {{"userid", "u-9"},
          {"isans", true},
          {"roomname", "room-1"},
          {"playcoin", 50},
          {"ltype", "guest"},
          {"answer", "Delhi"},
          {"qno", 3}},
         false},
        {"reqLeaveMatch",
         [](auto& s) { s.OnLeaveMatch("room-2"); },
         {{"userid", "u-9"}, {"roomname", "room-2"}},
         false},
        {"reqMatchResume",
         [](auto& s) {
             // OnMatchResume takes no arguments, so its room and sequence number are put in the
             // shared state first. The expected room-3 shows that it doesn't use the link's own
             // room-1, and 12 goes out as stored, not advanced.
             auto& state = s.world().template shared<MatchLinkState>();
             state.room = "room-3";
             state.lastSeq = 12;
             s.OnMatchResume();
         },
         {{"userid", "u-9"}, {"roomname", "room-3"}, {"seq", 12}},
         false},
        {"reqLeaderBoardList", [](auto& s) { s.OnLeaderboardRequest(); }, json::object(), true},
        {"reqMoreList",
         [](auto& s) { s.OnMoregameBannerRequest(); },
         {{"moreListType", "ANDROID"}},
         false},
        {"reqNotificationList",
         [](auto& s) { s.OnNotificationRequest(); },
         {{"language", "hindi"}},
         true},
        {"reqReportQuestion",
         [](auto& s) { s.OnReportQuestionRequest("geo-0042", "two_answers", "climb"); },
         {{"userid", "u-9"},
          {"qid", "geo-0042"},
          {"reason", "two_answers"},
          {"mode", "climb"},
          {"language", "hindi"}},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        sim::SimGame game;
        game.platform().assets.put("screens/Net.json", kDesign);
        game.platform().settings.setString("UserName", "u-9");
        game.platform().settings.setString("language", "hindi");
        auto& record = game.world().shared<SpaceScreenStatics>();
        record.ltype = "guest";
        record.UserName = "Asha";
        record.User_Pic_Url = "http://p/me.png";
        record.UserLevel = 3;
        record.FirebaseToken = "tok-123456";
        game.loadScreen("Net");
        game.frame();
        auto& link = *ServerController::inst(game.world());
        // Read by OnCallGameOver, which gets no room argument; OnGiveAns and OnLeaveMatch are
        // passed theirs.
        link.multiPlayer.listData.roomname = "room-1";

        c.call(link);
        // Checked before the clock moves, so the panel's state is the one the call itself left.
        EXPECT_EQ(game.shown("Loding_Panel"), c.loading);
        game.advance(0.6);
        // A fatal check: without an emit there is no payload to read below. It ends the whole
        // test, so the cases after a failing one don't run.
        ASSERT_EQ(game.platform().socket.emitCount(c.event), 1);
        // Wallet requests carry the id that lets the server apply them once.
        json sent = game.platform().socket.lastPayload(c.event);
        // Decided by event name, so a new case whose request carries an id must be added here too.
        const bool wallet =
            std::string(c.event) == "reqQuesionBank" || std::string(c.event) == "reqUnlockCat";
        // Works both ways: a wallet request without a string id fails, and so does any other
        // request that has one.
        EXPECT_EQ(sent.contains("requestid") && sent["requestid"].is_string(), wallet);
        // The table doesn't predict the id, so it is removed before comparing. For the other
        // requests this erases nothing.
        sent.erase("requestid");
        EXPECT_EQ(sent, c.expected);
    }
}

// Compares the logged text itself, since equality of json objects, as used above, doesn't depend
// on key order.
TEST(Requests, TheSendLineKeepsTheFieldsInTheOrderTheyWereAdded) {
    sim::SimGame game;
    game.platform().assets.put("screens/Net.json", kDesign);
    game.loadScreen("Net");
    game.frame();
    ServerController::inst(game.world())->OnLoginRequest("fb1", std::nullopt);
    // The line must be the last one logged, so nothing runs between the call and this check. No
    // language is stored here, and "english" is expected; the absent optional leaves its key in
    // place with an empty value.
    EXPECT_EQ(
        game.world().log().lines().back(),
        R"(<color=yellow>Send = {"userid":"fb1","firetoken":"","language":"english","token":""}</color>)");
}

}  // namespace
}  // namespace kw
