#pragma once
#include <memory>
#include <optional>
#include <string>

#include "game/engine/Behaviour.hpp"

namespace kw {

namespace platform {
class SocketIoClient;
}
namespace net {
class LinkSession;
}
struct MultiPlayerUserData;

// The server link: the one Socket.IO connection to the game server, and the request facade
// the screens call. A request method builds a flat JSON object and sends it; the server's
// "res..." events come back to the answer handlers, each logged with its prefix first.
// Lives for the whole run (created on the start screen; a second copy removes itself);
// reach it as `ServerController::inst(world)`.
//
// The wire forms, the answer table and the handlers are the link's own
// (game/net/detail/): a handler reaches screens only through game/net/AnswerTargets.hpp.
// Adding a message is one request method here (defined in the file of its message group),
// one handler in the group's private header and file, and its row in the answer table
// (ServerController.cpp).
class ServerController : public Behaviour {
  public:
    // A text of the player record that may be unset; it goes on the wire as "".
    using OptText = std::optional<std::string>;

    ServerController(World& world, View* host, const nlohmann::json& params);
    ~ServerController() override;

    static ServerController* inst(World& world);

    // The Socket.IO client (the platform's).
    platform::SocketIoClient* socket = nullptr;
    // The latest random-connect answer (game/model/MatchRecord.hpp), class-wide.
    MultiPlayerUserData& multiPlayer;

    // Switches the client on after the keyword fetch: sets the game server's address
    // from the build settings and connects. Handlers are registered first if the link
    // has not started yet. Later calls do nothing (reconnecting is the client's own).
    void Activate();
    bool activated() const { return activated_; }

    // The connection (game/net/detail/LinkSession.hpp): after every reconnect the link logs
    // in again with the last accepted login, silently, before anything that waited goes
    // out; wallet requests are kept in the settings store until answered; a request the
    // loading panel waits for gives up after GameConfig::requestTimeoutSeconds.
    //
    // True while the switched-on link has no usable connection (down, or logging in again).
    bool ServerGone() const;
    // The no-connection panel's retry: sends again what timed out.
    void RetryUnanswered();
    net::LinkSession& session() { return *session_; }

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
    // The solved logo's report ("reqLogoUpdate"). `logolevel` and `logoindex` name the logo
    // it counts for (the level and its position among the level's solved logos); with them
    // it also carries the request id "logo/<level>/<index>", so that the server pays a
    // logo once however often its report is sent. Negative values leave them out.
    void GiveAnsLogoRequest(int idex, int coin, int logolevel = -1, int logoindex = -1);
    void OnMoreAppCountRequest(const std::string& skuname);
    // "reqReportQuestion" (ReportMessages.cpp): the question `qid` flagged with `reason`, as
    // shown in `mode` ("climb", "daily" or "match").
    void OnReportQuestionRequest(const std::string& qid, const std::string& reason,
                                 const std::string& mode);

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

    // ---- Requests: cash withdrawal ----
    // "reqCashWithdrawal": the form's four fields; the server keeps them and mails them to
    // the game's mailbox. Shows the loading panel.
    void OnCashWithdrawalRequest(const std::string& name, const std::string& number,
                                 const std::string& mail, const std::string& address);

    // ---- Requests: multiplayer ----
    void OnConnectMultiPlayer();
    // `type`: "accept" or "decline" (an invitation of the friend InviteFrdUid to RoomName).
    void OnClickRoomConnectRequest(const std::string& type);
    void OnClickFriendListGet();
    void OnClickClickInviteFrdRequest(const std::string& frduid);
    // `answer` is the text of the chosen option ("" for none) and `qno` the question's index
    // in the match: the server judges the answer against its own copy of the question and
    // counts the score itself (`isans` and `coin` are the game's claim).
    void OnGiveAns(const OptText& Uid, bool isans, const std::string& roomname, int coin,
                   const std::string& answer = "", int qno = 0);
    void OnCallGameOver(int mycoin, bool isBot);
    // Leaves the search or the match of `roomname` ("" while searching): the opponent wins.
    void OnLeaveMatch(const std::string& roomname);
    // After the connection came back and the link logged in again: the room of the latest
    // match answer and the last match message taken in, so that the server puts this
    // connection back into the room and sends what it missed.
    void OnMatchResume();

    void awake() override;
    void start() override;
    void onDestroy() override;

  private:
    void RegisterHandlers();

    std::unique_ptr<net::LinkSession> session_;
    bool registered_ = false;
    bool activated_ = false;
};

}  // namespace kw
