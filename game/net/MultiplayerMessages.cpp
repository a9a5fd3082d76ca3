// Multiplayer messages: matchmaking, friends, invitations, answers and game over.
// Each answer handler runs after the dispatcher has logged the answer; a field read
// with the net:: readers that is missing or unreadable ends the handler there.
//
// The server numbers every message about an account's matches ("seq"); after a reconnect
// it sends again what the connection may have missed, so a message whose number was taken
// in already is dropped here before it reaches a screen.
#include "game/engine/World.hpp"
#include "game/model/MatchRecord.hpp"
#include "game/model/PlayerRecord.hpp"
#include "game/net/AnswerTargets.hpp"
#include "game/net/ServerController.hpp"
#include "game/net/detail/Link.hpp"
#include "game/net/detail/MultiplayerAnswers.hpp"

namespace kw {

// Asks for a random opponent, sending the player's profile as the record holds it.
// OnConnectMultiPlayerResponse takes the answer and keeps the room it names.
void ServerController::OnConnectMultiPlayer() {
    const auto& record = world().shared<SpaceScreenStatics>();
    net::Request json;
    json["userid"] = net::StoredUserId(world());
    json["profilepic"] = net::WireText(record.User_Pic_Url);
    json["type"] = record.ltype;
    json["ringpic"] = net::WireText(record.RingLoginUrl);
    json["name"] = net::WireText(record.UserName);
    json["language"] = net::StoredLanguage(world());
    json["level"] = record.UserLevel;
    net::OnRequestSend(*this, "reqRandomConnect", json);
}

// The friend and the room come from the player record, not from the caller, so InviteFrdUid and
// RoomName must be set before this runs. The type carries the player's decision, such as
// "decline".
void ServerController::OnClickRoomConnectRequest(const std::string& type) {
    const auto& record = world().shared<SpaceScreenStatics>();
    net::Request json;
    json["frienduserid"] = record.InviteFrdUid;
    json["roomname"] = record.RoomName;
    json["type"] = type;
    net::OnRequestSend(*this, "reqRoomConnect", json);
}

void ServerController::OnClickFriendListGet() {
    net::Request json;
    json["userid"] = net::StoredUserId(world());
    net::OnRequestSend(*this, "reqFriendList", json);
}

void ServerController::OnClickClickInviteFrdRequest(const std::string& frduid) {
    const auto& record = world().shared<SpaceScreenStatics>();
    net::Request json;
    json["userid"] = net::StoredUserId(world());
    json["profilepic"] = net::WireText(record.User_Pic_Url);
    json["name"] = net::WireText(record.UserName);
    json["frienduserid"] = frduid;
    net::OnRequestSend(*this, "reqPlayInvitation", json);
}

// The user id is the caller's here, where the other requests of this player read the stored one.
void ServerController::OnGiveAns(const OptText& Uid, bool isans, const std::string& roomname,
                                 int coin, const std::string& answer, int qno) {
    net::Request json;
    json["userid"] = net::WireText(Uid);
    json["isans"] = isans;
    json["roomname"] = roomname;
    json["playcoin"] = coin;
    json["ltype"] = net::RecordLtype(world());
    json["answer"] = answer;
    json["qno"] = qno;
    net::OnRequestSend(*this, "reqRandomScore", json);
}

// The room is the one of the last resRandomConnect answer, so that answer must have been read
// before a game over can name its match.
void ServerController::OnCallGameOver(int mycoin, bool isBot) {
    const auto& record = world().shared<SpaceScreenStatics>();
    net::Request json;
    json["userid"] = net::StoredUserId(world());
    json["coin"] = mycoin;
    json["ltype"] = record.ltype;
    json["level"] = record.UserLevel;
    json["isBot"] = isBot;
    json["roomname"] = multiPlayer.listData.roomname;
    net::OnRequestSend(*this, "reqRandomGameOver", json);
}

void ServerController::OnLeaveMatch(const std::string& roomname) {
    net::Request json;
    json["userid"] = net::StoredUserId(world());
    json["roomname"] = roomname;
    net::OnRequestSend(*this, "reqLeaveMatch", json);
}

// Tells the server how far this client has read. With lastSeq at 7, a repeated 6 or 7 is dropped
// by FirstTime and 8 goes through to its handler.
void ServerController::OnMatchResume() {
    const auto& state = world().shared<MatchLinkState>();
    net::Request json;
    json["userid"] = net::StoredUserId(world());
    json["roomname"] = state.room;
    json["seq"] = state.lastSeq;
    net::OnRequestSend(*this, "reqMatchResume", json);
}

// ---- Answers ----

namespace net {

namespace {

// False for a match message taken in already (its "seq" is not above the last one);
// a message without a number always passes.
bool FirstTime(ServerController& link, const Json& answer) {
    // Without an object there is no number to look up; the message passes and is left to the
    // handler's own readers.
    if (!answer.is_object()) return true;
    const auto it = answer.find("seq");
    if (it == answer.end() || !it->is_number_integer()) return true;
    auto& state = link.world().shared<MatchLinkState>();
    const auto seq = it->get<std::int64_t>();
    // With lastSeq at 5, messages 3 and 5 are dropped, while 7 passes and becomes the new mark; a
    // 6 that comes after it is dropped as well. Gaps are accepted, only going back is not.
    if (seq <= state.lastSeq) {
        link.world().log().write("ServerController: match message " + std::to_string(seq) +
                                 " was taken in already");
        return false;
    }
    // The mark moves during the check itself, so a handler may ask only once per message: a second
    // call with the same number would return false.
    state.lastSeq = seq;
    return true;
}

// The "Multiplayer" screen opens for the room of an accepted invitation.
void OpenInvitedRoom(ServerController& link, const std::string& roomname) {
    World& world = link.world();
    // An answer without a room name leaves the earlier invitedRoom and the current screen as they
    // are.
    if (roomname.empty()) return;
    // Set before the screen is looked at, so the room is in place both for a matchmaking screen
    // already open and for one about to load.
    world.shared<MatchLinkState>().invitedRoom = roomname;
    if (world.screenName() == "Multiplayer" && world.instance<MatchmakingScreen>()) return;
    if (auto* ui = world.instance<ScreenShell>()) ui->LoadLevel("Multiplayer");
}

}  // namespace

// The room is kept twice, in multiPlayer for OnCallGameOver and in MatchLinkState for
// OnMatchResume; both are set before the screen is told, so it can already send either request.
void OnConnectMultiPlayerResponse(ServerController& link, const Json& answer) {
    if (!FirstTime(link, answer)) return;
    link.multiPlayer = Record<MultiPlayerUserData>(answer, "resRandomConnect");
    link.world().shared<MatchLinkState>().room = link.multiPlayer.listData.roomname;
    if (auto* screen = link.world().instance<MatchmakingScreen>()) screen->WaitForPlayerConnect();
}

void OnGiveAnsResponse(ServerController& link, const Json& answer) {
    if (!FirstTime(link, answer)) return;
    const auto giveAns = Record<GiveAns>(answer, "resRandomScore");
    if (auto* match = link.world().instance<MatchScreen>()) match->SetAnsOpponent(giveAns);
}

void CallGameOverResponse(ServerController& link, const Json& answer) {
    if (!FirstTime(link, answer)) return;
    World& world = link.world();
    const auto gameOvers = Record<GameOvers>(answer, "resRandomGameOver");
    auto* match = world.instance<MatchScreen>();
    if (match) match->ShowGameOver(gameOvers);
    // The server's total replaces the local balance, nothing is added to it. If it does not read,
    // the handler ends here with the result already shown.
    SpaceScreenStatics::Record(world).CoinsCounter =
        Integer(Field(answer, "gameovedata"), "usercoin");
    // Looked up again instead of reusing the pointer from before ShowGameOver, so a screen that is
    // gone by now is not called.
    if ((match = world.instance<MatchScreen>())) match->StopCountdown();
}

void OnGetDisconnectResponse(ServerController& link, const Json& answer) {
    if (!FirstTime(link, answer)) return;
    if (auto* match = link.world().instance<MatchScreen>()) match->OpponentDisConnect();
}

// Skips the number check of the match messages, so every list that reads reaches an open panel.
void OnClickFriendListGet(ServerController& link, const Json& answer) {
    const auto list = Record<ReqFriendlist>(answer, "resFriendList");
    if (auto* panel = link.world().instance<FriendListPanel>()) panel->CreateFrdList(list);
}

void OnClickClickInviteResponse(ServerController& link, const Json& answer) {
    if (!FirstTime(link, answer)) return;
    World& world = link.world();
    const auto invitation = Record<Invitation>(answer, "resPlayInvitation");
    const std::string self = StoredUserId(world);
    auto* popups = world.instance<MatchInvitations>();
    // One event serves both sides. For player A, an invitation with userid A is the echo of their
    // own; a false status also goes this way, whoever sent it. For player B, the same message has
    // userid A and frienduserid B and goes on to Invited below.
    if (invitation.userid == self || !invitation.status) {
        if (popups) popups->InvitationSent(invitation);
        return;
    }
    // Neither sent by this player nor meant for them: ignored.
    if (invitation.frienduserid != self) return;
    if (popups) {
        popups->Invited(invitation);
        return;
    }
    // Busy on a screen without the invitation pop-up: declined at once.
    world.log().write("ServerController: an invitation arrived away from the main menu; declined");
    // OnClickRoomConnectRequest reads the friend and the room from the record, so both are filled
    // in before the call. The "friend" is the inviter here, since the refusal goes back to them.
    auto& record = SpaceScreenStatics::Record(world);
    record.InviteFrdUid = invitation.userid;
    record.RoomName = invitation.roomname;
    link.OnClickRoomConnectRequest("decline");
}

// Only an accepted room does anything; a false status leaves the screen alone.
void OnAccpetInvitePopupResponse(ServerController& link, const Json& answer) {
    if (!FirstTime(link, answer)) return;
    const auto room = Record<RoomAnswer>(answer, "resAcceptInvitation");
    if (room.status) OpenInvitedRoom(link, room.roomname);
}

void OnDeclineRoomResponse(ServerController& link, const Json& answer) {
    if (!FirstTime(link, answer)) return;
    const auto room = Record<RoomAnswer>(answer, "resDeclineRoom");
    if (auto* popups = link.world().instance<MatchInvitations>()) popups->InvitationDeclined(room);
}

void OnClickRoomConnectResponse(ServerController& link, const Json& answer) {
    if (!FirstTime(link, answer)) return;
    const auto room = Record<RoomAnswer>(answer, "resRoomConnect");
    // Three outcomes: status true with "accept" opens the room, status false tells the pop-up it
    // was declined, and status true with another type, such as the confirmation of a "decline",
    // changes nothing.
    if (room.status && room.type == "accept") {
        OpenInvitedRoom(link, room.roomname);
    } else if (!room.status) {
        if (auto* popups = link.world().instance<MatchInvitations>())
            popups->InvitationDeclined(room);
    }
}

// These two answers change no state, and a number in them does not move lastSeq. Messages sent
// again after a resume arrive under their own events and pass through the handlers above.
void OnLeaveMatchResponse(ServerController&, const Json&) {}
void OnMatchResumeResponse(ServerController&, const Json&) {}

}  // namespace net

}  // namespace kw
