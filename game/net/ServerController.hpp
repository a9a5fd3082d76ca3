#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/engine/Behaviour.hpp"
#include "game/engine/Coroutine.hpp"
#include "game/model/FieldReader.hpp"
#include "game/model/MatchRecord.hpp"
#include "game/platform/SocketIoClient.hpp"

namespace kw {

// The server link: the one Socket.IO connection to the game server. Screens call a
// request method; it builds a flat JSON object and sends it with OnRequestSend. The
// server's "res..." events come back to the handlers of the answer table, each of which
// is logged with its prefix first. Lives for the whole run (created on the start screen;
// a second copy removes itself); reach it as `world.instance<ServerController>()`.
//
// Adding a message is one request method (in the file of its message group) plus one
// handler with its row in the answer table (ServerController.cpp).
class ServerController : public Behaviour {
  public:
    using Json = nlohmann::json;
    // A request object: its fields keep the order in which they were added.
    using Request = nlohmann::ordered_json;
    // A text of the player record that may be unset; it goes on the wire as "".
    using OptText = std::optional<std::string>;

    // One row of the answer table: event, log prefix, handler.
    struct AnswerRoute {
        const char* event;
        const char* logPrefix;
        std::function<void(ServerController&, const Json& answer)> handler;
    };
    // The answer table, in registration order.
    static const std::vector<AnswerRoute>& AnswerTable();

    ServerController(World& world, View* host, const nlohmann::json& params);
    ~ServerController() override;

    static ServerController* inst(World& world);

    // The Socket.IO client (the platform's); `multiPlayer` the latest random-connect answer.
    platform::SocketIoClient* socket = nullptr;
    MultiPlayerUserData multiPlayer;

    // Switches the client on after the keyword fetch: sets the game server's address
    // from the build settings and connects. Handlers are registered first if the link
    // has not started yet. Later calls do nothing (reconnecting is the client's own).
    void Activate();
    bool activated() const { return activated_; }

    // The one path by which every request leaves: logs it, drops it with the
    // no-connection panel when the device has no network, else emits it 0.5 s later.
    void OnRequestSend(const std::string& sEvent, const Request& json);

    // A request field from a text that may be unset.
    static std::string WireText(const OptText& text) { return text.value_or(std::string()); }

    // ---- Requests: accounts ----
    void OnRegisterRequest(const OptText& User_Id, const OptText& User_Name,
                           const OptText& User_Pic, const std::string& Login_Typ,
                           const OptText& Firebse_Token, int User_Coin, int User_Diamond,
                           const OptText& Refer_code, const OptText& token = std::nullopt);
    // `token` (reqRegister, reqLogin, reqTransferGuest): the social network's access token,
    // sent in the field "token" ("" without one) so that the server can check the identity;
    // it is a secret of the log.
    void OnLoginRequest(const OptText& User_Id, const OptText& Firebse_Token,
                        const OptText& token = std::nullopt);
    void OnGuestRegisterRequset(const OptText& User_Id, const OptText& User_Name,
                                const std::string& Login_Typ, const OptText& Firebse_Token,
                                int User_Coin, int User_Diamond, const OptText& Refer_code);
    void OnGuestLoginRequest(const OptText& User_Id, const OptText& Firebse_Token);
    void OnGuestLogin();
    void OnUserSwichToSocialRequest(const OptText& guestuId, const OptText& userid,
                                    const OptText& name, const std::string& type,
                                    const OptText& profilepic, const OptText& ringpic,
                                    const OptText& firetoken, const OptText& token = std::nullopt);
    void OnRingSelectRequest(const OptText& url);
    void OnGuestRingSelectRequest(const OptText& url);
    void ChangeLanguageRequest(const std::string& langtype, const OptText& Login_Typ);

    // ---- Requests: catalogue and questions ----
    void OnGetMainCategoryRequest();
    void OnGetSubCategoryRequest(const std::string& mid);
    void OnQuetionBankRequest(const std::string& subcatid, const std::string& qtype, int entryfee,
                              const OptText& ltype);
    void OnDailyQuizQueBankRequest();
    void OnCategoryunlockRequest(const std::string& subcatid, int coin, const std::string& ctype);
    void LogoLevelRequest();
    void GetLogoQuizData(int level);
    void GiveAnsLogoRequest(int idex, int coin);
    void OnMoreAppCountRequest(const std::string& skuname);

    // ---- Requests: wallet, rewards, notifications ----
    void OnUpdateUserCoinRequest(const OptText& userid, int coin, int diamond, int exp,
                                 const OptText& ltype, const std::string& ctype);
    void OnClickCoinPurchaseRequest(int coin, int diamond, const std::string& ctype);
    void OnClickDailyRewardList();
    void OnUpdateDailyReward();
    void OnNotificationRequest();
    void OnReferNotificationRequest();
    void OnClaimNotificationRequest(const std::string& notid, int coin, int diamond);
    void OnClickGameZopRequest();
    void OnClickQurekaRequest();
    void OnMoregameBannerRequest();
    void OnLeaderboardRequest();

    // ---- Requests: multiplayer ----
    void OnConnectMultiPlayer();
    void OnClickRoomConnectRequest(const std::string& type);
    void OnClickFriendListGet();
    void OnClickClickInviteFrdRequest(const std::string& frduid);
    void OnGiveAns(const OptText& Uid, bool isans, const std::string& roomname, int coin);
    void OnCallGameOver(int mycoin, bool isBot);

    // ---- Answer handlers (each logged by the dispatcher before it runs) ----
    void OnRegisterResponse(const Json& answer);
    void OnLoginResponse(const Json& answer);
    void OnLeaderboardResponse(const Json& answer);
    void OnMoregameBannerResponse(const Json& answer);
    void OnGetMainCategoryResponse(const Json& answer);
    void OnRingSelectResponse(const Json& answer);
    void OnGetSubCategoryResponse(const Json& answer);
    void OnGuestRegisterResponse(const Json& answer);
    void OnGuestLoginResponse(const Json& answer);
    void OnGuestRingSelectResponse(const Json& answer);
    void OnUserSwichToSocialResponse(const Json& answer);
    void OnQuetionBankResponse(const Json& answer);
    void OnUpdateUserCoinResponse(const Json& answer);
    void OnMoreAppCountResponse(const Json& answer);
    void OnCategoryUnlockResponse(const Json& answer);
    void OnClickCoinPurchaseResponse(const Json& answer);
    void OnDailyQuizQueBankResponse(const Json& answer);
    void OnNotificationResponse(const Json& answer);
    void OnReferNotificationResponse(const Json& answer);
    void OnClaimNotificationResponse(const Json& answer);
    void OnClickGameZopResponse(const Json& answer);
    void OnClickQurekaResponse(const Json& answer);
    void OnClickRoomConnectResponse(const Json& answer);
    void OnClickFriendListGet(const Json& answer);
    void OnClickClickInviteResponse(const Json& answer);
    void OnAccpetInvitePopupResponse(const Json& answer);
    void OnDeclineRoomResponse(const Json& answer);
    void ChangeLanguageResponse(const Json& answer);
    void OnConnectMultiPlayerResponse(const Json& answer);
    void OnGiveAnsResponse(const Json& answer);
    void CallGameOverResponse(const Json& answer);
    void OnGetDisconnectResponse(const Json& answer);
    void OnDailyRewardResponse(const Json& answer);
    void OnUpdateDailyRewardResponse(const Json& answer);
    void GetLogoQuizDataponse(const Json& answer);
    void LogoLevelResponse(const Json& answer);
    void GiveAnsLogoResponse(const Json& answer);

    void OnConnect();
    void OnDisconnect();

    // Runs one answer as the client delivered it: the log line, then the handler; a
    // missing or unreadable field stops the handler silently.
    void Dispatch(const AnswerRoute& route, const Json& answer);

    void awake() override;
    void start() override;
    void onDestroy() override;

  private:
    Co SendLater(std::string sEvent, Json json);
    // Values the requests carry: the stored user id, the stored language ("english"
    // when absent), the player record's login type.
    std::string StoredUserId() const;
    std::string StoredLanguage() const;
    std::string RecordLtype() const;
    // Shows the screen shell's loading panel (a request whose answer changes the screen).
    void ShowLoadingPanel();
    void RegisterHandlers();

    bool registered_ = false;
    bool activated_ = false;
};

}  // namespace kw
