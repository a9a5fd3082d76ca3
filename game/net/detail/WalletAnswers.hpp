#pragma once
// The handlers of the wallet, reward and notification answers (WalletMessages.cpp), registered in
// the answer table of ServerController.cpp. Private to game/net (and its tests).
#include "game/model/FieldReader.hpp"
#include "game/net/ServerController.hpp"

namespace kw::net {

void OnLeaderboardResponse(ServerController& link, const Json& answer);
void OnMoregameBannerResponse(ServerController& link, const Json& answer);
void OnUpdateUserCoinResponse(ServerController& link, const Json& answer);
void OnClickCoinPurchaseResponse(ServerController& link, const Json& answer);
void OnNotificationResponse(ServerController& link, const Json& answer);
void OnReferNotificationResponse(ServerController& link, const Json& answer);
void OnClaimNotificationResponse(ServerController& link, const Json& answer);
void OnClickGameZopResponse(ServerController& link, const Json& answer);
void OnClickQurekaResponse(ServerController& link, const Json& answer);
void OnDailyRewardResponse(ServerController& link, const Json& answer);
void OnUpdateDailyRewardResponse(ServerController& link, const Json& answer);

// ---- Cash withdrawal ----
void OnCashWithdrawalResponse(ServerController& link, const Json& answer);

}  // namespace kw::net
