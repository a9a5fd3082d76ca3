// Wallet, reward and notification messages: coin updates, purchases, daily reward, notifications,
// partners, leaderboard. Each answer handler runs after the dispatcher has logged the answer; a
// field read with the net:: readers that is missing or unreadable ends the handler there. A handler
// without a body here has no effect beyond its log line yet.
#include "game/engine/World.hpp"
#include "game/model/DailyRecords.hpp"
#include "game/model/OfflineWallet.hpp"
#include "game/model/PlayerRecord.hpp"
#include "game/net/AnswerTargets.hpp"
#include "game/net/ServerController.hpp"
#include "game/net/detail/Link.hpp"
#include "game/net/detail/WalletAnswers.hpp"

namespace kw {

void ServerController::OnUpdateUserCoinRequest(const OptText& userid, int coin, int diamond,
                                               int exp, const OptText& ltype,
                                               const std::string& ctype) {
    // Offline the device keeps the wallet, and nothing is sent.
    if (offline::IsOffline(world())) return offline::ApplyCoinUpdate(world(), coin, diamond, ctype);
    net::Request json;
    json["userid"] = net::WireText(userid);
    json["coin"] = coin;
    json["diamond"] = diamond;
    json["exp"] = exp;
    json["ltype"] = net::WireText(ltype);
    json["ctype"] = ctype;
    net::OnRequestSend(*this, "reqCoinUpdate", json);
}

void ServerController::OnClickCoinPurchaseRequest(int coin, int diamond, const std::string& ctype) {
    net::Request json;
    json["userid"] = net::StoredUserId(world());
    json["coin"] = coin;
    json["diamond"] = diamond;
    json["ltype"] = net::RecordLtype(world());
    json["ctype"] = ctype;
    net::OnRequestSend(*this, "reqCoinPurchase", json);
}

void ServerController::OnClickDailyRewardList() {
    net::Request json;
    json["userid"] = net::StoredUserId(world());
    json["ltype"] = net::RecordLtype(world());
    net::OnRequestSend(*this, "reqDailyRewardList", json);
}

void ServerController::OnUpdateDailyReward() {
    net::Request json;
    json["userid"] = net::StoredUserId(world());
    json["ltype"] = net::RecordLtype(world());
    net::OnRequestSend(*this, "reqUpdateDailyReward", json);
}

void ServerController::OnNotificationRequest() {
    net::ShowLoadingPanel(world());
    net::Request json;
    json["language"] = net::StoredLanguage(world());
    net::OnRequestSend(*this, "reqNotificationList", json);
}

void ServerController::OnReferNotificationRequest() {
    net::Request json;
    json["userid"] = net::StoredUserId(world());
    net::OnRequestSend(*this, "reqReferNotification", json);
}

void ServerController::OnClaimNotificationRequest(const std::string& notid, int coin, int diamond) {
    net::Request json;
    json["userid"] = net::StoredUserId(world());
    json["ltype"] = net::RecordLtype(world());
    json["_id"] = notid;
    json["coin"] = coin;
    json["diamond"] = diamond;
    net::OnRequestSend(*this, "reqClaimNotification", json);
}

void ServerController::OnClickGameZopRequest() {
    net::Request json;
    json["userid"] = net::StoredUserId(world());
    json["ltype"] = net::RecordLtype(world());
    net::OnRequestSend(*this, "reqGameZop", json);
}

void ServerController::OnClickQurekaRequest() {
    net::Request json;
    json["userid"] = net::StoredUserId(world());
    json["ltype"] = net::RecordLtype(world());
    net::OnRequestSend(*this, "reqQureka", json);
}

void ServerController::OnMoregameBannerRequest() {
    net::Request json;
    json["moreListType"] = "ANDROID";
    net::OnRequestSend(*this, "reqMoreList", json);
}

void ServerController::OnLeaderboardRequest() {
    net::ShowLoadingPanel(world());
    net::OnRequestSend(*this, "reqLeaderBoardList", net::Request::object());
}

// ---- Answers ----

namespace net {

void OnLeaderboardResponse(ServerController&, const Json&) {}
void OnMoregameBannerResponse(ServerController&, const Json&) {}
// The server's new wallet totals replace the player record's, field by field: a field that
// is missing or not a JSON number stops here, keeping the ones already replaced.
void OnUpdateUserCoinResponse(ServerController& link, const Json& answer) {
    if (auto* shell = link.world().instance<ScreenShell>()) shell->ShowLoading(false);
    const Json& update = net::Field(answer, "coinupdate");
    auto& record = link.world().shared<SpaceScreenStatics>();
    record.CoinsCounter = net::StrictInteger(update, "coin");
    record.DimondCounter = net::StrictInteger(update, "diamond");
    record.UserExp = net::StrictInteger(update, "exp");
    record.UserLevel = net::StrictInteger(update, "level");
}
void OnClickCoinPurchaseResponse(ServerController&, const Json&) {}
void OnNotificationResponse(ServerController&, const Json&) {}
void OnReferNotificationResponse(ServerController&, const Json&) {}
void OnClaimNotificationResponse(ServerController&, const Json&) {}
void OnClickGameZopResponse(ServerController&, const Json&) {}
void OnClickQurekaResponse(ServerController&, const Json&) {}
// The daily reward calendar, read whole, for the calendar on screen; with none open the
// answer is dropped (the next opening asks again).
void OnDailyRewardResponse(ServerController& link, const Json& answer) {
    World& world = link.world();
    const auto calendar = net::Record<Daily_Data>(answer, "resDailyRewardList");
    if (auto* open = world.instance<DailyRewardList>())
        open->SetData(calendar);
    else
        world.log().write("DailyReward: no daily reward calendar is open; its answer is dropped");
}
// The claim of the pending day: its answer is only logged.
void OnUpdateDailyRewardResponse(ServerController&, const Json&) {}

}  // namespace net

}  // namespace kw
