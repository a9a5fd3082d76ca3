#include "game/net/ServerController.hpp"

#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/View.hpp"
#include "game/engine/World.hpp"
#include "game/model/MatchRecord.hpp"
#include "game/model/PlayerRecord.hpp"
#include "game/model/SettingsKeys.hpp"
#include "game/net/AnswerTargets.hpp"
#include "game/net/detail/AccountAnswers.hpp"
#include "game/net/detail/CatalogueAnswers.hpp"
#include "game/net/detail/ChannelAnswers.hpp"
#include "game/net/detail/Link.hpp"
#include "game/net/detail/LinkSession.hpp"
#include "game/net/detail/MultiplayerAnswers.hpp"
#include "game/net/detail/ReportAnswers.hpp"
#include "game/net/detail/WalletAnswers.hpp"
#include "game/platform/SocketIoClient.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(ServerController);

namespace net {

namespace {

// Registration order of the answer handlers; each answer is logged with its prefix.
const std::vector<AnswerRoute> kAnswerTable = {
    {"resRegister", " Get Register Respons  : <color=green>Resond = ", &OnRegisterResponse},
    {"resLogin", " Get Login Respons  : <color=green>Resond = ", &OnLoginResponse},
    {"resLeaderBoardList",
     " Get Respons Leaderboard : <color=green>Resond = ", &OnLeaderboardResponse},
    {"resMoreList", " Get Respons Leaderboard : <color=green>Resond = ", &OnMoregameBannerResponse},
    {"resMainCategoryList",
     " Get Respons MainCategory : <color=green>Resond = ", &OnGetMainCategoryResponse},
    {"resRingUpdate", " Get Respons RingSelect : <color=green>Resond = ", &OnRingSelectResponse},
    {"resSubCategoryList",
     " Get Respons SubCategory : <color=green>Resond = ", &OnGetSubCategoryResponse},
    {"resGuestRegister",
     " Get Respons GestRegister : <color=green>Resond = ", &OnGuestRegisterResponse},
    {"resGuestLogin", " Get Respons Gest Login : <color=green>Resond = ", &OnGuestLoginResponse},
    {"resGuestRingUpdate",
     " Get Respons Guest RingSelect : <color=green>Resond = ", &OnGuestRingSelectResponse},
    {"resTransferGuest",
     " Get Respons User Swich Login : <color=green>Resond = ", &OnUserSwichToSocialResponse},
    {"resQuesionBank", " Get Respons QuetionBank : <color=green>Resond = ", &OnQuetionBankResponse},
    {"resCoinUpdate",
     " Get Respons Coin update : <color=green>Resond = ", &OnUpdateUserCoinResponse},
    {"resMoreAppCount",
     " Get Respons More App Count : <color=green>Resond = ", &OnMoreAppCountResponse},
    {"resUnlockCat",
     " Get Respons Category Unlock : <color=green>Resond = ", &OnCategoryUnlockResponse},
    {"resCoinPurchase",
     " Get Respons Category Unlock : <color=green>Resond = ", &OnClickCoinPurchaseResponse},
    {"resDailyQuesionBank",
     " Get Respons DailyQuiz QuetionBank : <color=green>Resond = ", &OnDailyQuizQueBankResponse},
    {"resNotificationList",
     " Get Respons Notification : <color=green>Resond = ", &OnNotificationResponse},
    {"resReferNotification",
     " Get Respons Refer Notification : <color=green>Resond = ", &OnReferNotificationResponse},
    {"resClaimNotification",
     " Get Respons Claim Notification : <color=green>Resond = ", &OnClaimNotificationResponse},
    {"resGameZop",
     " Get Respons GameZopResponse : <color=green>Resond = ", &OnClickGameZopResponse},
    {"resQureka", " Get Respons Qureka  : <color=green>Resond = ", &OnClickQurekaResponse},
    {"resRoomConnect",
     " Get Respons Room Connect : <color=green>Resond = ", &OnClickRoomConnectResponse},
    {"resFriendList", " Get Respons FriendList  : <color=green>Resond = ", &OnClickFriendListGet},
    {"resPlayInvitation",
     " Get Respons Invitation sent : <color=green>Resond = ", &OnClickClickInviteResponse},
    {"resAcceptInvitation",
     " Get Respons Accept popup  : <color=green>Resond = ", &OnAccpetInvitePopupResponse},
    {"resDeclineRoom",
     " Get Respons DeclineRoom  : <color=green>Resond = ", &OnDeclineRoomResponse},
    {"resChangeLanguage",
     " Get Respons Change Language : <color=green>Resond = ", &ChangeLanguageResponse},
    {"resRandomConnect",
     " Get Respons Connect MultiPlayer : <color=green>Resond = ", &OnConnectMultiPlayerResponse},
    {"resRandomScore", " Get Respons OnGiveAns : <color=green>Resond = ", &OnGiveAnsResponse},
    {"resRandomGameOver", " Get Respons GameOver : <color=green>Resond = ", &CallGameOverResponse},
    {"resDisconnectUser",
     " Get Respons Connect MultiPlayer : <color=green>Resond = ", &OnGetDisconnectResponse},
    {"resDailyRewardList",
     " Get Respons DailyReward  : <color=green>Resond = ", &OnDailyRewardResponse},
    {"resUpdateDailyReward",
     " Get Respons DailyReward  : <color=green>Resond = ", &OnUpdateDailyRewardResponse},
    {"resLogoQuestionList", " Get Respons ogoQuiz : <color=green>Resond = ", &GetLogoQuizDataponse},
    {"resLevelLogo", " Get Respons LogoLevel : <color=green>Resond = ", &LogoLevelResponse},
    {"resReportQuestion",
     " Get Respons Report Question : <color=green>Resond = ", &OnReportQuestionResponse},
    {"resLogoUpdate", " Get Respons GiveAnsLogo : <color=green>Resond = ", &GiveAnsLogoResponse},
    // ---- Cash withdrawal ----
    {"resCashWithdrawal",
     " Get Respons Cash Withdrawal : <color=green>Resond = ", &OnCashWithdrawalResponse},
    // The server's answer to a request it did not do (docs/server.md).
    {"resRefused", " Get Respons Refused : <color=green>Resond = ", &OnRefusedResponse},
    // ---- Multiplayer: leaving a match, and its messages again after a reconnect ----
    {"resLeaveMatch", " Get Respons Leave Match : <color=green>Resond = ", &OnLeaveMatchResponse},
    {"resMatchResume",
     " Get Respons Match Resume : <color=green>Resond = ", &OnMatchResumeResponse},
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

const std::vector<AnswerRoute>& AnswerTable() {
    return kAnswerTable;
}

void Dispatch(ServerController& link, const AnswerRoute& route, const Json& answer) {
    World& world = link.world();
    const std::string rendered = Render(answer);
    RememberTokens(world.log(), rendered);
    world.log().write(route.logPrefix + rendered + "</color>");
    // The session first: it closes the request this answers, and keeps the answer of the
    // silent re-login from the handler.
    if (!link.session().onAnswer(route.event, answer)) return;
    try {
        route.handler(link, answer);
    } catch (const FieldMissing&) {
        // A missing or unreadable field ends the handler there, without a message.
    } catch (const nlohmann::json::exception&) {
        // The same for a value the JSON library cannot convert.
    }
}

void LogRequest(World& world, const Request& json) {
    const std::string rendered = json.dump(-1, ' ', false, Request::error_handler_t::replace);
    RememberTokens(world.log(), rendered);
    // The push token travels in "firetoken"; it never reaches the log.
    if (auto token = json.find("firetoken"); token != json.end() && token->is_string())
        world.log().addSecret(token->get<std::string>());
    world.log().write("<color=yellow>Send = " + rendered + "</color>");
}

void OnRequestSend(ServerController& link, const std::string& sEvent, const Request& json) {
    World& world = link.world();
    Request out = json;
    const bool wallet = LinkSession::IsWallet(sEvent);
    if (wallet && !out.contains("requestid")) out["requestid"] = link.session().nextRequestId();
    LogRequest(world, out);
    auto* ui = world.instance<ScreenShell>();
    const bool awaited = ui && ui->LoadingShown();
    if (!world.device().isReachable()) {
        if (ui) {
            ui->ShowLoading(false);
            ui->NoInternetConnection();
        }
        // A wallet request is kept until it reaches the server; another one the player
        // waited for waits for the retry; the rest is dropped.
        if (!wallet && !awaited) return;
        link.session().send(sEvent, Json(out), awaited);
        if (!wallet) link.session().giveUpLast();
        return;
    }
    link.session().send(sEvent, Json(out), awaited);
}

std::string StoredUserId(World& world) {
    return SpaceScreenStatics::UserID(world);
}

std::string StoredLanguage(World& world) {
    return world.settings().getString(keys::language, "english");
}

std::string RecordLtype(World& world) {
    return world.shared<SpaceScreenStatics>().ltype;
}

void ShowLoadingPanel(World& world) {
    if (auto* ui = world.instance<ScreenShell>()) ui->ShowLoading(true);
}

std::string Say(World& world, const char* english, const char* hindi) {
    return StoredLanguage(world) == "hindi" ? hindi : english;
}

}  // namespace net

ServerController::ServerController(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params),
      socket(world.platform().socket),
      multiPlayer(world.shared<MultiPlayerUserData>()),
      session_(std::make_unique<net::LinkSession>(*this)) {}

ServerController::~ServerController() = default;

ServerController* ServerController::inst(World& world) {
    return world.instance<ServerController>();
}

void ServerController::awake() {
    if (!keepOnlyInstance(this)) return;
    session_->restore();
    everyFrame([this] {
        session_->pump();
        return true;
    });
}

void ServerController::start() {
    if (destroyed()) return;
    RegisterHandlers();
}

void ServerController::onDestroy() {
    // The client outlives this object: leave it no handler that points here.
    if (!registered_ || !socket) return;
    for (const auto& route : net::AnswerTable()) socket->on(route.event, [](const net::Json&) {});
    socket->onConnect([] {});
    socket->onDisconnect([](const std::string&) {});
    registered_ = false;
}

void ServerController::RegisterHandlers() {
    if (registered_ || !socket) return;
    registered_ = true;
    for (const auto& route : net::AnswerTable())
        socket->on(route.event, [this, &route](const net::Json& answer) {
            net::Dispatch(*this, route, answer);
        });
    socket->onConnect([this] {
        world().log().write("<color=green>Socket Connected</color>");
        session_->onConnect();
    });
    socket->onDisconnect([this](const std::string&) {
        world().log().write("<color=red>Socket Disconnected</color>");
        session_->onDisconnect();
    });
}

bool ServerController::ServerGone() const {
    const auto state = session_->state();
    return activated_ && (state == net::LinkState::down || state == net::LinkState::loggingIn);
}

void ServerController::RetryUnanswered() {
    session_->retry();
}

void ServerController::Activate() {
    if (activated_ || !socket) return;
    activated_ = true;
    RegisterHandlers();
    socket->configure(world().config().gameServerUrl);
    socket->connect();
}

}  // namespace kw
