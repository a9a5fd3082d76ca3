#pragma once
#include <string>

namespace kw {

// What the screen shell (UiManager) and the start screen call in classes of other
// subsystems. Each class implements its interface and registers itself while it can be
// called:
//
//   world().setInstance<QuestionRound>(this);          // when created
//   world().clearInstance<QuestionRound>(this);        // in its destructor
//
// The clear is needed: the World forgets destroyed behaviours by their Behaviour
// address, which is not the address of this interface inside them. A caller that finds
// no registered target does nothing (and the shell logs it).

// The classic question screen (ManageQue), with its process-wide state.
class QuestionRound {
  public:
    virtual ~QuestionRound() = default;
    virtual void StopCounter() = 0;            // stops the question clock at the end of the frame
    virtual void ResetOption() = 0;            // prepares a new climb
    virtual void Skip_Quetion() = 0;           // skips the current question after a loss
    virtual void LoadQue() = 0;                // shows question QueNo with a full clock
    virtual int QueNo() const = 0;             // index of the current question
    virtual bool RevivePopupShow() const = 0;  // the revive offer was made in this climb
    virtual void SetRevivePopupShow(bool shown) = 0;
};

// The lifelines (LifeLine): whether the change-question lifeline was used in this climb.
class LifeLineState {
  public:
    virtual ~LifeLineState() = default;
    virtual bool isChQue() const = 0;
};

// The goal panel (SelectYourGoal): the chosen goal step and the drop-down after a loss.
class GoalSelection {
  public:
    virtual ~GoalSelection() = default;
    virtual int SecondGoal() const = 0;
    virtual void DrapDown(int frome, int to) = 0;
};

// The stage menu (LevelManuManagment). It must stay callable while "GamePlay" is shown:
// the loss panel's replay enters the same stage again from there.
class StageMenu {
  public:
    virtual ~StageMenu() = default;
    virtual void Play_btn(bool isinterShow) = 0;
    // The entry fee of the selected stage (EntryValues[ScrollSnapRect._currentPage]).
    virtual int SelectedEntryFee() const = 0;
};

// The audio service (AudioManager): sounds and music by clip name, and the two settings
// switches "Sound" and "Music".
class AudioService {
  public:
    virtual ~AudioService() = default;
    virtual void S_Play(const std::string& name) = 0;
    virtual void M_Play(const std::string& name) = 0;
    virtual void S_Pause(const std::string& name) = 0;
    virtual void Stop(const std::string& name) = 0;
    virtual void StopAll() = 0;
    virtual int Sound() const = 0;
    virtual void SetSound(int value) = 0;
    virtual int Music() const = 0;
    virtual void SetMusic(int value) = 0;
};

// The ad service facade (AdManager).
class AdService {
  public:
    virtual ~AdService() = default;
    virtual void OnHideBannerAds() = 0;
    virtual void OnShowInterstitial() = 0;
    virtual void OnShowRewardAds(const std::string& type) = 0;
};

// The ad network driver (AdmobManager), as far as the shell uses it directly.
class InterstitialAds {
  public:
    virtual ~InterstitialAds() = default;
    virtual bool IntertitialLoded() const = 0;
    virtual void ShowIntetrtitial() = 0;
};

// The banner of the ad service facade (AdManager).
class BannerAds {
  public:
    virtual ~BannerAds() = default;
    virtual void OnShowBannerAds() = 0;
};

// The rewarded video of the ad network driver (AdmobManager): whether one is loaded.
class RewardedVideos {
  public:
    virtual ~RewardedVideos() = default;
    virtual bool IsLoaded() const = 0;
};

// The app-open advert service (AppOpenAdManager).
class AppOpenAds {
  public:
    virtual ~AppOpenAds() = default;
    virtual void LoadAd() = 0;
    virtual void ShowAdIfAvailable() = 0;  // on each return to the foreground
};

// The social-network login component (FacebookSdkManager).
class SocialLogin {
  public:
    virtual ~SocialLogin() = default;
    virtual void Init() = 0;
    virtual void Login(bool haveReferCode) = 0;
    virtual void TransferFacebookSignIn() = 0;
    virtual void LogOut() = 0;
};

// The game-platform login component (PlayGamesScript).
class GamePlatformLogin {
  public:
    virtual ~GamePlatformLogin() = default;
    virtual void Login() = 0;  // the silent sign-in at start
    virtual void SignIn(bool haveReferCode) = 0;
    virtual void TransferGoogleSignIn() = 0;
};

// The development sign-in used off Android (UserLogin).
class DevelopmentLogin {
  public:
    virtual ~DevelopmentLogin() = default;
    virtual void TestLogin() = 0;
};

// The picture view (GetImageFromUrl). A screen finds it among the behaviours on the view
// that shows the picture (no registration) and sets its address before it is first shown.
class PictureView {
  public:
    virtual ~PictureView() = default;
    virtual void SetUrl(const std::string& url) = 0;  // its Url
};

// The reward-claim behaviour on a reward pop-up (GetReaward). The shell finds it among
// the behaviours on GetCoinsReward_Panel / GetDimondReward_Panel (no registration) and
// sets it up before showing the panel.
class RewardPanel {
  public:
    virtual ~RewardPanel() = default;
    virtual void SetPrize(int prize) = 0;
    virtual void SetTitle(const std::string& title) = 0;  // its Title_text
    virtual void SetCoinsReward(bool on) = 0;             // IsCoinsReward
    virtual void SetDimondReward(bool on) = 0;            // IsDimondReward
    virtual void SetCtype(const std::string& ctype) = 0;
};

}  // namespace kw
