// Wallet, reward and notification messages: coin updates, purchases, daily reward, notifications,
// partners, leaderboard. Each answer handler runs after the dispatcher has logged the answer; a
// field read with the net:: readers that is missing or unreadable ends the handler there. A handler
// without a body here has no effect beyond its log line yet.
#include "game/engine/World.hpp"
#include "game/model/DailyRecords.hpp"
#include "game/model/MainManuManagamentStatics.hpp"
#include "game/model/OfflineWallet.hpp"
#include "game/model/PlayerRecord.hpp"
#include "game/model/WalletRecords.hpp"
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

// The lists of the bell, the partner games and the leaderboard are the server's: the offline
// game asks for none of them.
void ServerController::OnNotificationRequest() {
    if (offline::IsOffline(world())) return;
    net::ShowLoadingPanel(world());
    net::Request json;
    json["language"] = net::StoredLanguage(world());
    net::OnRequestSend(*this, "reqNotificationList", json);
}

void ServerController::OnReferNotificationRequest() {
    if (offline::IsOffline(world())) return;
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
    if (offline::IsOffline(world())) return;
    net::Request json;
    json["moreListType"] = "ANDROID";
    net::OnRequestSend(*this, "reqMoreList", json);
}

void ServerController::OnLeaderboardRequest() {
    if (offline::IsOffline(world())) return;
    net::ShowLoadingPanel(world());
    net::OnRequestSend(*this, "reqLeaderBoardList", net::Request::object());
}

// ---- Cash withdrawal ----

void ServerController::OnCashWithdrawalRequest(const std::string& name, const std::string& number,
                                               const std::string& mail,
                                               const std::string& address) {
    net::ShowLoadingPanel(world());
    net::Request json;
    json["userid"] = net::StoredUserId(world());
    json["name"] = name;
    json["number"] = number;
    json["mail"] = mail;
    json["address"] = address;
    net::OnRequestSend(*this, "reqCashWithdrawal", json);
}

// ---- Answers ----

namespace net {

namespace {
void HideLoading(ServerController& link) {
    if (auto* shell = link.world().instance<ScreenShell>()) shell->ShowLoading(false);
}
}  // namespace

// The rows replace the main menu's list; the panel shows them.
void OnLeaderboardResponse(ServerController& link, const Json& answer) {
    auto& lists = link.world().shared<MainManuManagamentStatics>();
    lists.leaderBoard = net::Record<LeaderBoardData>(answer).data;
    if (auto* board = link.world().instance<LeaderboardPanel>()) {
        board->ShowLeaderboardPanel();
        board->OnClickLeaderboard();
    }
    HideLoading(link);
}

// The partner games replace the main menu's list; the panel shows, with entries when the
// list has any.
void OnMoregameBannerResponse(ServerController& link, const Json& answer) {
    auto& lists = link.world().shared<MainManuManagamentStatics>();
    lists.banner = net::Record<BannerData>(answer).banner;
    HideLoading(link);
    auto* banners = link.world().instance<PartnerBanners>();
    if (!banners) return;
    banners->ShowBannerPanel();
    if (!lists.banner.empty()) banners->onCreateBannerAds();
}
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
// The exchange's new totals (JSON numbers, or the handler stops there), then the shop ends
// the trade; a refused trade closes the confirmation.
void OnClickCoinPurchaseResponse(ServerController& link, const Json& answer) {
    HideLoading(link);
    // A refusal of the server's rules comes as {"status": false, "msg": ...}.
    if (const auto it = answer.find("status"); it != answer.end() && *it == false) {
        if (auto* shop = link.world().instance<CoinShop>()) shop->PurchaseRefused();
        return;
    }
    const Json& bought = net::Field(answer, "coinbuy");
    auto& record = link.world().shared<SpaceScreenStatics>();
    record.CoinsCounter = net::StrictInteger(bought, "coin");
    record.DimondCounter = net::StrictInteger(bought, "diamond");
    if (auto* shop = link.world().instance<CoinShop>()) shop->SuccefullBuy();
}

// The general notifications. The request showed the loading panel while the menu opened;
// the answer hides it (the panel would otherwise stay over the menu until the bell opens).
void OnNotificationResponse(ServerController& link, const Json& answer) {
    auto list = net::Record<NotificationData>(answer).notifylist;
    link.world().shared<SpaceScreenStatics>().GeneralNotiCount =
        static_cast<std::int32_t>(list.size());
    HideLoading(link);
    if (auto* bell = link.world().instance<NotificationBell>()) {
        bell->SetNotifylist(std::move(list));
        bell->ChangeNotificationBtn();
    }
}

void OnReferNotificationResponse(ServerController& link, const Json& answer) {
    auto list = net::Record<NotificationData>(answer).notification;
    if (auto* bell = link.world().instance<NotificationBell>()) {
        bell->SetNotification(std::move(list));
        bell->ChangeNotificationBtn();
    }
}

// The claim's new totals, then the claimed mail goes; a missing field stops it (the mail
// stays and so does the loading panel).
void OnClaimNotificationResponse(ServerController& link, const Json& answer) {
    const Json& rewards = net::Field(answer, "rewards");
    auto& record = link.world().shared<SpaceScreenStatics>();
    record.CoinsCounter = net::Integer(rewards, "coin");
    record.DimondCounter = net::Integer(rewards, "diamond");
    const std::string id = net::Text(rewards, "_id");
    if (auto* bell = link.world().instance<NotificationBell>()) bell->ClearOldNoti(id);
    HideLoading(link);
}
// ---- Cash withdrawal ----

// "status" true: the server keeps the request and mails it; anything else is a refusal.
void OnCashWithdrawalResponse(ServerController& link, const Json& answer) {
    HideLoading(link);
    const bool accepted = net::Flag(answer, "status");
    if (auto* form = link.world().instance<CashWithdrawal>()) form->WithdrawalAnswered(accepted);
}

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
