// Multiplayer messages: matchmaking, friends, invitations, answers and game over.
// Each answer handler runs after the dispatcher has logged the answer; a field read
// with the net:: readers that is missing or unreadable ends the handler there.
// A handler without a body here has no effect beyond its log line yet.
#include "game/engine/World.hpp"
#include "game/model/PlayerRecord.hpp"
#include "game/net/ServerController.hpp"

namespace kw {

void ServerController::OnConnectMultiPlayer() {
    const auto& record = world().shared<SpaceScreenStatics>();
    Request json;
    json["userid"] = StoredUserId();
    json["profilepic"] = WireText(record.User_Pic_Url);
    json["type"] = record.ltype;
    json["ringpic"] = WireText(record.RingLoginUrl);
    json["name"] = WireText(record.UserName);
    json["language"] = StoredLanguage();
    json["level"] = record.UserLevel;
    OnRequestSend("reqRandomConnect", json);
}

void ServerController::OnClickRoomConnectRequest(const std::string& type) {
    const auto& record = world().shared<SpaceScreenStatics>();
    Request json;
    json["frienduserid"] = record.InviteFrdUid;
    json["roomname"] = record.RoomName;
    json["type"] = type;
    OnRequestSend("reqRoomConnect", json);
}

void ServerController::OnClickFriendListGet() {
    Request json;
    json["userid"] = StoredUserId();
    OnRequestSend("reqFriendList", json);
}

void ServerController::OnClickClickInviteFrdRequest(const std::string& frduid) {
    const auto& record = world().shared<SpaceScreenStatics>();
    Request json;
    json["userid"] = StoredUserId();
    json["profilepic"] = WireText(record.User_Pic_Url);
    json["name"] = WireText(record.UserName);
    json["frienduserid"] = frduid;
    OnRequestSend("reqPlayInvitation", json);
}

void ServerController::OnGiveAns(const OptText& Uid, bool isans, const std::string& roomname,
                                 int coin) {
    Request json;
    json["userid"] = WireText(Uid);
    json["isans"] = isans;
    json["roomname"] = roomname;
    json["playcoin"] = coin;
    json["ltype"] = RecordLtype();
    OnRequestSend("reqRandomScore", json);
}

void ServerController::OnCallGameOver(int mycoin, bool isBot) {
    const auto& record = world().shared<SpaceScreenStatics>();
    Request json;
    json["userid"] = StoredUserId();
    json["coin"] = mycoin;
    json["ltype"] = record.ltype;
    json["level"] = record.UserLevel;
    json["isBot"] = isBot;
    json["roomname"] = multiPlayer.listData.roomname;
    OnRequestSend("reqRandomGameOver", json);
}

// ---- Answers ----

void ServerController::OnClickRoomConnectResponse(const Json&) {}
void ServerController::OnClickFriendListGet(const Json&) {}
void ServerController::OnClickClickInviteResponse(const Json&) {}
void ServerController::OnAccpetInvitePopupResponse(const Json&) {}
void ServerController::OnDeclineRoomResponse(const Json&) {}
void ServerController::OnConnectMultiPlayerResponse(const Json&) {}
void ServerController::OnGiveAnsResponse(const Json&) {}
void ServerController::CallGameOverResponse(const Json&) {}
void ServerController::OnGetDisconnectResponse(const Json&) {}

}  // namespace kw
