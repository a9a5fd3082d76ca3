#pragma once
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/engine/Behaviour.hpp"
#include "game/engine/Coroutine.hpp"
#include "game/net/AnswerTargets.hpp"
#include "game/platform/Image.hpp"

namespace kw {

// The screen shell: the services every screen shares (pop-ups, wallet and version
// texts, navigation, reward buttons, count-up, the end of a lost climb). Every screen
// carries one; the one created last is current, `UiManager::inst(world)` (and the server
// link's ScreenShell). Its views are
// looked up by name when the screen loads and each may be absent: the wallet texts, the
// version text and the quit panel are skipped when missing, and any other operation
// whose view is missing logs the fact and does nothing.
//
// Design parameters:
//   "bind":    {"<button view>": "<operation>"} — clicks call a shell operation without
//              arguments (e.g. "HomeBtn", "Facebook_Login", "Reward_Ads_btn"), or
//              "Hide:<view>" / "Show:<view>" to close or open a panel, or
//              "LoadLevel:<screen>" to go to a screen.
//   "toggles": {"<toggle view>": "ReferCodeStatus"} — the toggle's state is passed on.
//   "NotificationSprtes": ["<asset path>", ...] — pictures of the notification list.
class UiManager : public Behaviour, public ScreenShell {
  public:
    UiManager(World& world, View* host, const nlohmann::json& params);
    ~UiManager() override;

    static UiManager* inst(World& world);

    // Views of the current screen (nullptr when the screen has none of that name).
    View* Dimond_txt = nullptr;
    View* Coins_txt = nullptr;
    View* Daily_Coins_txt = nullptr;
    View* VersionCode_txt = nullptr;
    View* Replay_btn_txt = nullptr;
    View* ReferCode_InputField = nullptr;
    View* Over_panel = nullptr;
    View* Revive_panl = nullptr;
    View* dhanalay_Panel = nullptr;
    View* SelectGoal_Panel = nullptr;
    View* Wincash_Panel = nullptr;
    View* Warning_Panel = nullptr;
    View* Ads_Coins_Panel = nullptr;
    View* Ads_Dimond_Panel = nullptr;
    View* Loding_Panel = nullptr;
    View* LeaderBord_Panel = nullptr;
    View* GetCoinsReward_Panel = nullptr;
    View* GetDimondReward_Panel = nullptr;
    View* LoginFaile_Panel = nullptr;
    View* Login_Panel = nullptr;
    View* Succes_Panel = nullptr;
    View* QuitGame_Panel = nullptr;
    View* Error_Panel = nullptr;
    View* NativeAds_Panel = nullptr;
    View* RateUS_panel = nullptr;
    View* Notification_panel = nullptr;
    View* NoInternetPanel = nullptr;
    std::vector<platform::Image> NotificationSprtes;
    bool HaveReferCode = false;

    // Display and dialogs.
    void PrintNewData();
    void Error(const std::string& title, const std::string& mesaage) override;
    void NoInternetConnection() override;
    void HideNoInternet() override;
    bool ShowLoginFailed() override;
    // The no-connection panel's retry: the panel goes and the requests whose answers did
    // not come are sent again (ServerController::RetryUnanswered).
    void RetryRequests();
    void OpanKeybord();
    void ReferCodeStatus(bool flag);
    // Shows or hides the loading overlay (skipped when the screen has none).
    void ShowLoading(bool shown) override;
    bool LoadingShown() const override;
    // One pop-up at a time: shows `panel` now, or, while another pop-up shown through here
    // is still open, once that one (and those asked for before) have closed. A panel already
    // shown or waiting is not queued again.
    void ShowPopup(View& panel);
    // The pop-up shown through ShowPopup that is open now, or nullptr.
    View* OpenPopup() const;

    // Navigation.
    void LoadLevel(const std::string& name) override;
    void HomeBtn();
    void BackToHome();
    void ConnectBot();
    void ShowFullScreenAds();
    void Play_btn();
    void ShowPlayUI();

    // Rewarded-ad buttons: each asks the ad service for a video with its reward key.
    void Reward_Ads_btn();    // "Reward1k"
    void LifeLineAds();       // "lifeline"
    void Skip30Mins();        // "Decrese20Min"
    void Skip_Quetion_btn();  // "Skip_que"

    // Reward pop-ups.
    void Coins_Reward(const std::string& Title, int prize, const std::string& ctype);
    void Dimond_Reward(const std::string& Title, int prize);

    // Counts `text` up from 0 to `target` over `duration` seconds, one step per frame.
    // Start it as a task of the calling screen object:
    //   startCoroutine(UiManager::EcreseAnim(world(), 500, 1.5, coinsText));
    static Co EcreseAnim(World& world, int target, double duration, View& text);

    // Classic quiz game over.
    void GameOver();
    void FinalGameOverManage();
    void ReviveGame();

    // Accounts and links.
    void Facebook_Login();
    void Google_Login();
    void TransferToGoogle();
    void TransferToFacebook();
    void Facebook_LogOut();
    void PrivacyPolicy();
    void TermAndCondition();

    // Server shortcuts.
    void LeaderBord_btn();
    void MoreGameBanner();
    void DailyQuizRound();
    void GetFriendList();

    // Runs an operation by its name (as the "bind" parameter names it); false when unknown.
    bool Run(const std::string& operation);

    void bind() override;
    void start() override;
    void update() override;

  private:
    Co GameOverSequence();
    void ShowNextPopup();
    bool need(View* view, const char* name, const char* operation);
    void showReward(View* panel, const char* panelName, const std::string& title, int prize,
                    bool coins, const std::string& ctype);
    const std::map<std::string, std::function<void(UiManager&)>>& operations() const;

    View* openPopup_ = nullptr;
    std::deque<View*> waitingPopups_;
};

}  // namespace kw
