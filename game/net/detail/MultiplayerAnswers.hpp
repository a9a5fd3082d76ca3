#pragma once
// The handlers of the multiplayer answers (MultiplayerMessages.cpp), registered in the answer table
// of ServerController.cpp. Private to game/net (and its tests).
#include "game/model/FieldReader.hpp"
#include "game/net/ServerController.hpp"

namespace kw::net {

void OnClickRoomConnectResponse(ServerController& link, const Json& answer);
void OnClickFriendListGet(ServerController& link, const Json& answer);
void OnClickClickInviteResponse(ServerController& link, const Json& answer);
void OnAccpetInvitePopupResponse(ServerController& link, const Json& answer);
void OnDeclineRoomResponse(ServerController& link, const Json& answer);
void OnConnectMultiPlayerResponse(ServerController& link, const Json& answer);
void OnGiveAnsResponse(ServerController& link, const Json& answer);
void CallGameOverResponse(ServerController& link, const Json& answer);
void OnGetDisconnectResponse(ServerController& link, const Json& answer);
void OnLeaveMatchResponse(ServerController& link, const Json& answer);
void OnMatchResumeResponse(ServerController& link, const Json& answer);

}  // namespace kw::net
