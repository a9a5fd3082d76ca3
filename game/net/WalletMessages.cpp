// Wallet, reward and notification messages: coin updates, purchases, daily reward, notifications,
// partners, leaderboard. Each answer handler runs after the dispatcher has logged the answer; a
// field read with the net:: readers that is missing or unreadable ends the handler there. A handler
// without a body here has no effect beyond its log line yet.
#include "game/engine/World.hpp"
#include "game/model/PlayerRecord.hpp"
#include "game/net/ServerController.hpp"
#include "game/shell/UiManager.hpp"

namespace kw {

void ServerController::OnUpdateUserCoinRequest(const OptText& userid, int coin, int diamond,
                                               int exp, const OptText& ltype,
                                               const std::string& ctype) {
    Request json;
    json["userid"] = WireText(userid);
    json["coin"] = coin;
    json["diamond"] = diamond;
    json["exp"] = exp;
    json["ltype"] = WireText(ltype);
    json["ctype"] = ctype;
    OnRequestSend("reqCoinUpdate", json);
}

void ServerController::OnClickCoinPurchaseRequest(int coin, int diamond, const std::string& ctype) {
    Request json;
    json["userid"] = StoredUserId();
    json["coin"] = coin;
    json["diamond"] = diamond;
    json["ltype"] = RecordLtype();
    json["ctype"] = ctype;
    OnRequestSend("reqCoinPurchase", json);
}

void ServerController::OnClickDailyRewardList() {
    Request json;
    json["userid"] = StoredUserId();
    json["ltype"] = RecordLtype();
    OnRequestSend("reqDailyRewardList", json);
}

void ServerController::OnUpdateDailyReward() {
    Request json;
    json["userid"] = StoredUserId();
    json["ltype"] = RecordLtype();
    OnRequestSend("reqUpdateDailyReward", json);
}

void ServerController::OnNotificationRequest() {
    ShowLoadingPanel();
    Request json;
    json["language"] = StoredLanguage();
    OnRequestSend("reqNotificationList", json);
}

void ServerController::OnReferNotificationRequest() {
    Request json;
    json["userid"] = StoredUserId();
    OnRequestSend("reqReferNotification", json);
}

void ServerController::OnClaimNotificationRequest(const std::string& notid, int coin, int diamond) {
    Request json;
    json["userid"] = StoredUserId();
    json["ltype"] = RecordLtype();
    json["_id"] = notid;
    json["coin"] = coin;
    json["diamond"] = diamond;
    OnRequestSend("reqClaimNotification", json);
}

void ServerController::OnClickGameZopRequest() {
    Request json;
    json["userid"] = StoredUserId();
    json["ltype"] = RecordLtype();
    OnRequestSend("reqGameZop", json);
}

void ServerController::OnClickQurekaRequest() {
    Request json;
    json["userid"] = StoredUserId();
    json["ltype"] = RecordLtype();
    OnRequestSend("reqQureka", json);
}

void ServerController::OnMoregameBannerRequest() {
    Request json;
    json["moreListType"] = "ANDROID";
    OnRequestSend("reqMoreList", json);
}

void ServerController::OnLeaderboardRequest() {
    ShowLoadingPanel();
    OnRequestSend("reqLeaderBoardList", Request::object());
}

// ---- Answers ----

void ServerController::OnLeaderboardResponse(const Json&) {}
void ServerController::OnMoregameBannerResponse(const Json&) {}
// The server's new wallet totals replace the player record's, field by field: a field that
// is missing or not a JSON number stops here, keeping the ones already replaced.
void ServerController::OnUpdateUserCoinResponse(const Json& answer) {
    if (auto* shell = UiManager::inst(world())) shell->ShowLoading(false);
    const Json& update = net::Field(answer, "coinupdate");
    auto& record = world().shared<SpaceScreenStatics>();
    record.CoinsCounter = net::StrictInteger(update, "coin");
    record.DimondCounter = net::StrictInteger(update, "diamond");
    record.UserExp = net::StrictInteger(update, "exp");
    record.UserLevel = net::StrictInteger(update, "level");
}
void ServerController::OnClickCoinPurchaseResponse(const Json&) {}
void ServerController::OnNotificationResponse(const Json&) {}
void ServerController::OnReferNotificationResponse(const Json&) {}
void ServerController::OnClaimNotificationResponse(const Json&) {}
void ServerController::OnClickGameZopResponse(const Json&) {}
void ServerController::OnClickQurekaResponse(const Json&) {}
void ServerController::OnDailyRewardResponse(const Json&) {}
void ServerController::OnUpdateDailyRewardResponse(const Json&) {}

}  // namespace kw
