#pragma once
// The handlers of the account answers (AccountMessages.cpp), registered in the answer table of
// ServerController.cpp. Private to game/net (and its tests).
#include "game/model/FieldReader.hpp"
#include "game/net/ServerController.hpp"

namespace kw::net {

void OnRegisterResponse(ServerController& link, const Json& answer);
void OnLoginResponse(ServerController& link, const Json& answer);
void OnRingSelectResponse(ServerController& link, const Json& answer);
void OnGuestRegisterResponse(ServerController& link, const Json& answer);
void OnGuestLoginResponse(ServerController& link, const Json& answer);
void OnGuestRingSelectResponse(ServerController& link, const Json& answer);
void OnUserSwichToSocialResponse(ServerController& link, const Json& answer);
void ChangeLanguageResponse(ServerController& link, const Json& answer);

// A stored login (guest or social) that the server refused, at start or in the silent
// re-login: the device forgets it ("LoginStatus" back to "Fresh") and the login screen opens.
void StoredLoginRefused(ServerController& link, const Json& answer);

}  // namespace kw::net
