// Multiplayer messages: matchmaking, friends, invitations, answers and game over.
// Each answer handler runs after the dispatcher has logged the answer; a field read
// with the net:: readers that is missing or unreadable ends the handler there.
// A handler without a body here has no effect beyond its log line yet.
#include "game/engine/World.hpp"
#include "game/model/MatchRecord.hpp"
#include "game/model/PlayerRecord.hpp"
#include "game/net/AnswerTargets.hpp"
#include "game/net/ServerController.hpp"
#include "game/net/detail/Link.hpp"
#include "game/net/detail/MultiplayerAnswers.hpp"

namespace kw {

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

void ServerController::OnGiveAns(const OptText& Uid, bool isans, const std::string& roomname,
                                 int coin) {
    net::Request json;
    json["userid"] = net::WireText(Uid);
    json["isans"] = isans;
    json["roomname"] = roomname;
    json["playcoin"] = coin;
    json["ltype"] = net::RecordLtype(world());
    net::OnRequestSend(*this, "reqRandomScore", json);
}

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

// ---- Answers ----

namespace net {

void OnClickRoomConnectResponse(ServerController&, const Json&) {}
void OnClickFriendListGet(ServerController&, const Json&) {}
void OnClickClickInviteResponse(ServerController&, const Json&) {}
void OnAccpetInvitePopupResponse(ServerController&, const Json&) {}
void OnDeclineRoomResponse(ServerController&, const Json&) {}
void OnConnectMultiPlayerResponse(ServerController&, const Json&) {}
void OnGiveAnsResponse(ServerController&, const Json&) {}
void CallGameOverResponse(ServerController&, const Json&) {}
void OnGetDisconnectResponse(ServerController&, const Json&) {}

}  // namespace net

}  // namespace kw
