#pragma once
#include <string>
#include <vector>

#include "game/engine/World.hpp"
#include "game/net/AnswerTargets.hpp"
#include "game/shell/ShellTargets.hpp"

namespace kw::test {

// Stand-ins for the classes the shell and the start screen call in other subsystems.
// Every call is recorded as one line ("DrapDown 6 5"), in call order.
class FakeTargets : public QuestionRound,
                    public LifeLineState,
                    public GoalSelection,
                    public StageMenu,
                    public AdService,
                    public InterstitialAds,
                    public AppOpenAds,
                    public SocialLogin,
                    public GamePlatformLogin,
                    public DevelopmentLogin,
                    public RingChoice {
  public:
    explicit FakeTargets(World& world) : world_(world) {
        world.setInstance<QuestionRound>(this);
        world.setInstance<LifeLineState>(this);
        world.setInstance<GoalSelection>(this);
        world.setInstance<StageMenu>(this);
        world.setInstance<AdService>(this);
        world.setInstance<InterstitialAds>(this);
        world.setInstance<AppOpenAds>(this);
        world.setInstance<SocialLogin>(this);
        world.setInstance<GamePlatformLogin>(this);
        world.setInstance<DevelopmentLogin>(this);
        world.setInstance<RingChoice>(this);
    }
    ~FakeTargets() override {
        world_.clearInstance<QuestionRound>(this);
        world_.clearInstance<LifeLineState>(this);
        world_.clearInstance<GoalSelection>(this);
        world_.clearInstance<StageMenu>(this);
        world_.clearInstance<AdService>(this);
        world_.clearInstance<InterstitialAds>(this);
        world_.clearInstance<AppOpenAds>(this);
        world_.clearInstance<SocialLogin>(this);
        world_.clearInstance<GamePlatformLogin>(this);
        world_.clearInstance<DevelopmentLogin>(this);
        world_.clearInstance<RingChoice>(this);
    }

    std::vector<std::string> calls;
    bool has(const std::string& call) const {
        for (const auto& c : calls)
            if (c == call) return true;
        return false;
    }

    // Scripted state.
    int queNo = 0;
    bool revivePopupShow = false;
    bool changedQuestion = false;
    int secondGoal = 0;
    int entryFee = 0;
    bool interstitialLoaded = false;

    void StopCounter() override { calls.push_back("StopCounter"); }
    void ResetOption() override { calls.push_back("ResetOption"); }
    void Skip_Quetion() override { calls.push_back("Skip_Quetion"); }
    void LoadQue() override { calls.push_back("LoadQue"); }
    int QueNo() const override { return queNo; }
    bool RevivePopupShow() const override { return revivePopupShow; }
    void SetRevivePopupShow(bool shown) override { revivePopupShow = shown; }
    bool isChQue() const override { return changedQuestion; }
    int SecondGoal() const override { return secondGoal; }
    void DrapDown(int frome, int to) override {
        calls.push_back("DrapDown " + std::to_string(frome) + " " + std::to_string(to));
    }
    void Play_btn(bool isinterShow) override {
        calls.push_back(std::string("Play_btn ") + (isinterShow ? "true" : "false"));
    }
    int SelectedEntryFee() const override { return entryFee; }
    void OnHideBannerAds() override { calls.push_back("OnHideBannerAds"); }
    void OnShowInterstitial() override { calls.push_back("OnShowInterstitial"); }
    void OnShowRewardAds(const std::string& type) override {
        calls.push_back("OnShowRewardAds " + type);
    }
    bool IntertitialLoded() const override { return interstitialLoaded; }
    void ShowIntetrtitial() override { calls.push_back("ShowIntetrtitial"); }
    void LoadAd() override { calls.push_back("LoadAd"); }
    void ShowAdIfAvailable() override { calls.push_back("ShowAdIfAvailable"); }
    void Init() override { calls.push_back("Facebook Init"); }
    void Login(bool haveReferCode) override {
        calls.push_back(std::string("Facebook Login ") + (haveReferCode ? "true" : "false"));
    }
    void TransferFacebookSignIn() override { calls.push_back("TransferFacebookSignIn"); }
    void LogOut() override { calls.push_back("Facebook LogOut"); }
    void Login() override { calls.push_back("PlayGames Login"); }
    void SignIn(bool haveReferCode) override {
        calls.push_back(std::string("PlayGames SignIn ") + (haveReferCode ? "true" : "false"));
    }
    void TransferGoogleSignIn() override { calls.push_back("TransferGoogleSignIn"); }
    void TestLogin() override { calls.push_back("TestLogin"); }
    void OnCreateRing() override { calls.push_back("OnCreateRing"); }

  private:
    World& world_;
};

}  // namespace kw::test
