#pragma once
// The handlers of the catalogue and question answers (CatalogueMessages.cpp), registered in the
// answer table of ServerController.cpp. Private to game/net (and its tests).
#include "game/model/FieldReader.hpp"
#include "game/net/ServerController.hpp"

namespace kw::net {

void OnGetMainCategoryResponse(ServerController& link, const Json& answer);
void OnGetSubCategoryResponse(ServerController& link, const Json& answer);
void OnQuetionBankResponse(ServerController& link, const Json& answer);
void OnMoreAppCountResponse(ServerController& link, const Json& answer);
void OnCategoryUnlockResponse(ServerController& link, const Json& answer);
void OnDailyQuizQueBankResponse(ServerController& link, const Json& answer);
void GetLogoQuizDataponse(ServerController& link, const Json& answer);
void LogoLevelResponse(ServerController& link, const Json& answer);
void GiveAnsLogoResponse(ServerController& link, const Json& answer);

}  // namespace kw::net
