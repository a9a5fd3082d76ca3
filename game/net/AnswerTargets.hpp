#pragma once
#include <string>
#include <vector>

#include "game/model/LogoRecords.hpp"
#include "game/model/WalletRecords.hpp"
#include "game/platform/Image.hpp"

namespace kw {

struct Daily_Data;
struct GiveAns;
struct GameOvers;
struct ReqFriendlist;
struct Invitation;
struct RoomAnswer;

// What the server link's answer handlers call in the shell and the screens. Each class
// implements its interface and registers itself while it can be called:
//
//   world().setInstance<StagePanels>(this);          // when created
//   world().clearInstance<StagePanels>(this);        // in its destructor
//
// A handler that finds no registered target skips that step (and logs it where the
// handler says so).

// The screen shell (UiManager) of the current screen: the loading, no-connection and
// error panels and navigation.
class ScreenShell {
  public:
    virtual ~ScreenShell() = default;
    virtual void ShowLoading(bool shown) = 0;  // skipped when the screen has no overlay
    virtual bool LoadingShown() const = 0;
    virtual void NoInternetConnection() = 0;
    virtual void HideNoInternet() = 0;
    virtual void Error(const std::string& title, const std::string& message) = 0;
    // The login-failed panel, the loading panel hidden; false when the screen has none.
    virtual bool ShowLoginFailed() = 0;
    virtual void LoadLevel(const std::string& name) = 0;
};

// The start screen (SpaceScreen): the picture downloads that end a login.
class LoginPictures {
  public:
    virtual ~LoginPictures() = default;
    // Downloads the profile picture, then opens the main menu.
    virtual void GetLoginSprite(const std::string& url) = 0;
    // Downloads the profile picture of a new account, then opens the ring choice.
    virtual void GetSprite(const std::string& url) = 0;
    // The default avatar of guest players (SpaceScreen.avatars).
    virtual const platform::Image& GuestAvatar() const = 0;
};

// The ring choice panel (RingCreation).
class RingChoice {
  public:
    virtual ~RingChoice() = default;
    virtual void OnCreateRing() = 0;
};

// The question report of the screen on show (game/shell/QuestionReport): the server took the
// report of question `qid`, or had one of this account already.
class QuestionReportTarget {
  public:
    virtual ~QuestionReportTarget() = default;
    virtual void OnQuestionReported(const std::string& qid, bool already) = 0;
};

// The panels of the "Level" screen (LevelManager): the stages of a main category arrived.
class StagePanels {
  public:
    virtual ~StagePanels() = default;
    virtual void OnOpenQuestionQuiz() = 0;
};

// ---- Logo quiz ----
// The logo quiz screen (LogoQuiz): the level list, a level's logos and the progress after
// a solved logo arrived.
class LogoQuizScreen {
  public:
    virtual ~LogoQuizScreen() = default;
    virtual void OnLogoLevels(LogoLevelData levels) = 0;
    virtual void OnLogoQuestions(LogoQuizQue logos) = 0;
    virtual void OnLogoUpdate(const LogoUpdate& progress) = 0;
};

// ---- Wallet, notifications, cash withdrawal, leaderboard, partner banners ----

// The coin shop (CoinsShop): the server carried out the exchange.
class CoinShop {
  public:
    virtual ~CoinShop() = default;
    virtual void SuccefullBuy() = 0;
    // The server refused the trade ({"status": false}): nothing changed.
    virtual void PurchaseRefused() = 0;
};

// The notification controller of the bell's screen (NotificationManager): the lists of the
// last answers, and the claimed reward whose mail goes.
class NotificationBell {
  public:
    virtual ~NotificationBell() = default;
    virtual void SetNotifylist(std::vector<Notifylist> list) = 0;
    virtual void SetNotification(std::vector<Notification> list) = 0;
    virtual void ChangeNotificationBtn() = 0;
    virtual void ClearOldNoti(const std::string& notid) = 0;
};

// The cash-withdrawal form (Giftinfo): the server took the request into its outbox, or
// refused it.
class CashWithdrawal {
  public:
    virtual ~CashWithdrawal() = default;
    virtual void WithdrawalAnswered(bool accepted) = 0;
};

// The leaderboard panel (LeaderBord, on the shell's LeaderBord_Panel).
class LeaderboardPanel {
  public:
    virtual ~LeaderboardPanel() = default;
    virtual void ShowLeaderboardPanel() = 0;
    virtual void OnClickLeaderboard() = 0;
};

// The partner banner list (NativeAds_manager, on the shell's NativeAds_Panel).
class PartnerBanners {
  public:
    virtual ~PartnerBanners() = default;
    virtual void ShowBannerPanel() = 0;
    virtual void onCreateBannerAds() = 0;
};

// ---- Daily modes ----

// The daily reward calendar (DailyReward, on the main menu): the server's calendar arrived.
// With none registered the answer is logged and dropped.
class DailyRewardList {
  public:
    virtual ~DailyRewardList() = default;
    virtual void SetData(const Daily_Data& data) = 0;
};

// ---- Multiplayer ----

// The matchmaking screen (ManageMultiplayerScene): the match answer arrived (it is in
// ServerController::multiPlayer).
class MatchmakingScreen {
  public:
    virtual ~MatchmakingScreen() = default;
    virtual void WaitForPlayerConnect() = 0;
};

// The match (Multi_QuetionQuiz): an answer of either player, the end of the match, the
// opponent gone.
class MatchScreen {
  public:
    virtual ~MatchScreen() = default;
    virtual void SetAnsOpponent(const GiveAns& giveAns) = 0;
    // Stores the record and shows the result panel.
    virtual void ShowGameOver(const GameOvers& gameOvers) = 0;
    virtual void OpponentDisConnect() = 0;
    // Stops the clock's sound "countdowun".
    virtual void StopCountdown() = 0;
};

// The friend list panel (Friendlist).
class FriendListPanel {
  public:
    virtual ~FriendListPanel() = default;
    virtual void CreateFrdList(const ReqFriendlist& list) = 0;
};

// The invitation pop-ups of the main menu (InvitationPopup). Without one registered, an
// incoming invitation is declined at once (the player is busy elsewhere).
class MatchInvitations {
  public:
    virtual ~MatchInvitations() = default;
    // A friend invites the player.
    virtual void Invited(const Invitation& invitation) = 0;
    // The server took the player's invitation (status true) or refused it.
    virtual void InvitationSent(const Invitation& receipt) = 0;
    // The friend declined, did not answer in time or was busy; or the invitation the
    // player accepted is gone.
    virtual void InvitationDeclined(const RoomAnswer& answer) = 0;
};

}  // namespace kw
