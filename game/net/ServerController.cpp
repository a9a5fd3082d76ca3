#include "game/net/ServerController.hpp"

#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/View.hpp"
#include "game/engine/World.hpp"
#include "game/model/PlayerRecord.hpp"
#include "game/model/SettingsKeys.hpp"
#include "game/shell/UiManager.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(ServerController);

namespace {

constexpr double kSendDelay = 0.5;

using SC = ServerController;

// Registration order of the answer handlers; each answer is logged with its prefix.
const std::vector<SC::AnswerRoute> kAnswerTable = {
    {"resRegister", " Get Register Respons  : <color=green>Resond = ", &SC::OnRegisterResponse},
    {"resLogin", " Get Login Respons  : <color=green>Resond = ", &SC::OnLoginResponse},
    {"resLeaderBoardList",
     " Get Respons Leaderboard : <color=green>Resond = ", &SC::OnLeaderboardResponse},
    {"resMoreList",
     " Get Respons Leaderboard : <color=green>Resond = ", &SC::OnMoregameBannerResponse},
    {"resMainCategoryList",
     " Get Respons MainCategory : <color=green>Resond = ", &SC::OnGetMainCategoryResponse},
    {"resRingUpdate",
     " Get Respons RingSelect : <color=green>Resond = ", &SC::OnRingSelectResponse},
    {"resSubCategoryList",
     " Get Respons SubCategory : <color=green>Resond = ", &SC::OnGetSubCategoryResponse},
    {"resGuestRegister",
     " Get Respons GestRegister : <color=green>Resond = ", &SC::OnGuestRegisterResponse},
    {"resGuestLogin",
     " Get Respons Gest Login : <color=green>Resond = ", &SC::OnGuestLoginResponse},
    {"resGuestRingUpdate",
     " Get Respons Guest RingSelect : <color=green>Resond = ", &SC::OnGuestRingSelectResponse},
    {"resTransferGuest",
     " Get Respons User Swich Login : <color=green>Resond = ", &SC::OnUserSwichToSocialResponse},
    {"resQuesionBank",
     " Get Respons QuetionBank : <color=green>Resond = ", &SC::OnQuetionBankResponse},
    {"resCoinUpdate",
     " Get Respons Coin update : <color=green>Resond = ", &SC::OnUpdateUserCoinResponse},
    {"resMoreAppCount",
     " Get Respons More App Count : <color=green>Resond = ", &SC::OnMoreAppCountResponse},
    {"resUnlockCat",
     " Get Respons Category Unlock : <color=green>Resond = ", &SC::OnCategoryUnlockResponse},
    {"resCoinPurchase",
     " Get Respons Category Unlock : <color=green>Resond = ", &SC::OnClickCoinPurchaseResponse},
    {"resDailyQuesionBank", " Get Respons DailyQuiz QuetionBank : <color=green>Resond = ",
     &SC::OnDailyQuizQueBankResponse},
    {"resNotificationList",
     " Get Respons Notification : <color=green>Resond = ", &SC::OnNotificationResponse},
    {"resReferNotification",
     " Get Respons Refer Notification : <color=green>Resond = ", &SC::OnReferNotificationResponse},
    {"resClaimNotification",
     " Get Respons Claim Notification : <color=green>Resond = ", &SC::OnClaimNotificationResponse},
    {"resGameZop",
     " Get Respons GameZopResponse : <color=green>Resond = ", &SC::OnClickGameZopResponse},
    {"resQureka", " Get Respons Qureka  : <color=green>Resond = ", &SC::OnClickQurekaResponse},
    {"resRoomConnect",
     " Get Respons Room Connect : <color=green>Resond = ", &SC::OnClickRoomConnectResponse},
    {"resFriendList", " Get Respons FriendList  : <color=green>Resond = ",
     static_cast<void (SC::*)(const SC::Json&)>(&SC::OnClickFriendListGet)},
    {"resPlayInvitation",
     " Get Respons Invitation sent : <color=green>Resond = ", &SC::OnClickClickInviteResponse},
    {"resAcceptInvitation",
     " Get Respons Accept popup  : <color=green>Resond = ", &SC::OnAccpetInvitePopupResponse},
    {"resDeclineRoom",
     " Get Respons DeclineRoom  : <color=green>Resond = ", &SC::OnDeclineRoomResponse},
    {"resChangeLanguage",
     " Get Respons Change Language : <color=green>Resond = ", &SC::ChangeLanguageResponse},
    {"resRandomConnect", " Get Respons Connect MultiPlayer : <color=green>Resond = ",
     &SC::OnConnectMultiPlayerResponse},
    {"resRandomScore", " Get Respons OnGiveAns : <color=green>Resond = ", &SC::OnGiveAnsResponse},
    {"resRandomGameOver",
     " Get Respons GameOver : <color=green>Resond = ", &SC::CallGameOverResponse},
    {"resDisconnectUser",
     " Get Respons Connect MultiPlayer : <color=green>Resond = ", &SC::OnGetDisconnectResponse},
    {"resDailyRewardList",
     " Get Respons DailyReward  : <color=green>Resond = ", &SC::OnDailyRewardResponse},
    {"resUpdateDailyReward",
     " Get Respons DailyReward  : <color=green>Resond = ", &SC::OnUpdateDailyRewardResponse},
    {"resLogoQuestionList",
     " Get Respons ogoQuiz : <color=green>Resond = ", &SC::GetLogoQuizDataponse},
    {"resLevelLogo", " Get Respons LogoLevel : <color=green>Resond = ", &SC::LogoLevelResponse},
    {"resLogoUpdate",
     " Get Respons GiveAnsLogo : <color=green>Resond = ", &SC::GiveAnsLogoResponse},
};

// Marks every "access_token=" value of a rendered message as a secret of the log, so
// the bare token is scrubbed too wherever it appears later.
void RememberTokens(Log& log, const std::string& rendered) {
    static const std::string key = "access_token=";
    for (auto pos = rendered.find(key); pos != std::string::npos; pos = rendered.find(key, pos)) {
        pos += key.size();
        const auto end = rendered.find_first_of("&\"' \\<", pos);
        log.addSecret(rendered.substr(pos, end == std::string::npos ? end : end - pos));
    }
}

}  // namespace

const std::vector<SC::AnswerRoute>& ServerController::AnswerTable() {
    return kAnswerTable;
}

ServerController::ServerController(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params), socket(world.platform().socket) {}

ServerController::~ServerController() = default;

ServerController* ServerController::inst(World& world) {
    return world.instance<ServerController>();
}

void ServerController::awake() {
    if (!keepOnlyInstance(this)) return;
}

void ServerController::start() {
    if (destroyed()) return;
    RegisterHandlers();
}

void ServerController::onDestroy() {
    // The client outlives this object: leave it no handler that points here.
    if (!registered_ || !socket) return;
    for (const auto& route : AnswerTable()) socket->on(route.event, [](const Json&) {});
    socket->onConnect([] {});
    socket->onDisconnect([](const std::string&) {});
    registered_ = false;
}

void ServerController::RegisterHandlers() {
    if (registered_ || !socket) return;
    registered_ = true;
    for (const auto& route : AnswerTable())
        socket->on(route.event, [this, &route](const Json& answer) { Dispatch(route, answer); });
    socket->onConnect([this] { OnConnect(); });
    socket->onDisconnect([this](const std::string&) { OnDisconnect(); });
}

void ServerController::Activate() {
    if (activated_ || !socket) return;
    activated_ = true;
    RegisterHandlers();
    socket->configure(world().config().gameServerUrl);
    socket->connect();
}

void ServerController::Dispatch(const AnswerRoute& route, const Json& answer) {
    const std::string rendered = net::Render(answer);
    RememberTokens(world().log(), rendered);
    world().log().write(route.logPrefix + rendered + "</color>");
    try {
        route.handler(*this, answer);
    } catch (const net::FieldMissing&) {
        // A missing or unreadable field ends the handler there, without a message.
    } catch (const nlohmann::json::exception&) {
        // The same for a value the JSON library cannot convert.
    }
}

void ServerController::OnRequestSend(const std::string& sEvent, const Request& json) {
    const std::string rendered = json.dump(-1, ' ', false, Request::error_handler_t::replace);
    RememberTokens(world().log(), rendered);
    // The push token travels in "firetoken"; it never reaches the log.
    if (auto token = json.find("firetoken"); token != json.end() && token->is_string())
        world().log().addSecret(token->get<std::string>());
    world().log().write("<color=yellow>Send = " + rendered + "</color>");
    if (!world().device().isReachable()) {
        if (auto* ui = UiManager::inst(world())) {
            if (ui->Loding_Panel) ui->Loding_Panel->setActive(false);
            ui->NoInternetConnection();
        }
        return;
    }
    startCoroutine(SendLater(sEvent, Json(json)));
}

std::string ServerController::StoredUserId() const {
    return SpaceScreenStatics::UserID(world());
}

std::string ServerController::StoredLanguage() const {
    return world().settings().getString(keys::language, "english");
}

std::string ServerController::RecordLtype() const {
    return world().shared<SpaceScreenStatics>().ltype;
}

void ServerController::ShowLoadingPanel() {
    if (auto* ui = UiManager::inst(world()); ui && ui->Loding_Panel)
        ui->Loding_Panel->setActive(true);
}

Co ServerController::SendLater(std::string sEvent, Json json) {
    co_await Wait{kSendDelay};
    if (socket) socket->emit(sEvent, json);
}

void ServerController::OnConnect() {
    world().log().write("<color=green>Socket Connected</color>");
}

void ServerController::OnDisconnect() {
    world().log().write("<color=red>Socket Disconnected</color>");
}

}  // namespace kw
