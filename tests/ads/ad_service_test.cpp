// The ad service on the simulated ad network: the reward-key dispatch (each key pays its
// screen once, only on the network's earned notice; a video closed early or not shown
// pays nothing and resumes the question clock), the remove-ads gate of interstitials,
// loading and retrying, the banner, the single instance, and the app-open ad.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/ads/AdManager.hpp"
#include "game/ads/AdmobManager.hpp"
#include "game/ads/AppOpenAdManager.hpp"
#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/View.hpp"
#include "game/engine/World.hpp"
#include "game/model/PlayerRecord.hpp"
#include "game/shell/RewardTargets.hpp"
#include "game/shell/ShellTargets.hpp"
#include "sim/SimGame.hpp"

namespace kw {

// Every payout that reaches a screen, in call order, one line each.
struct PayoutLog {
    std::vector<std::string> calls;
};

// The coin reward pop-up's claim behaviour, as the shell sets it up.
class AdsTestRewardPanel : public Behaviour, public RewardPanel {
  public:
    using Behaviour::Behaviour;
    void SetPrize(int prize) override { record("SetPrize " + std::to_string(prize)); }
    void SetTitle(const std::string& title) override { record("SetTitle " + title); }
    void SetCoinsReward(bool on) override { record(on ? "SetCoinsReward on" : "off"); }
    void SetDimondReward(bool on) override { record(on ? "SetDimondReward on" : "off"); }
    void SetCtype(const std::string& ctype) override { record("SetCtype " + ctype); }

  private:
    void record(std::string call) { world().shared<PayoutLog>().calls.push_back(std::move(call)); }
};
KW_REGISTER_BEHAVIOUR(AdsTestRewardPanel);

namespace {

using platform::AdEvent;
using platform::AdKind;
using sim::SimAdOutcome;
using Calls = std::vector<std::string>;

// The screens that rewards pay: the classic round, its clock, the stage menu, the
// lifelines, the daily reward, the daily round and the spin wheel.
class Screens : public QuestionRound,
                public StageMenu,
                public QuestionClock,
                public PaidLifelines,
                public DailyRewardCalendar,
                public DailyRoundPayout,
                public SpinWheelRest {
  public:
    explicit Screens(World& world) : world_(world) {
        world.setInstance<QuestionRound>(this);
        world.setInstance<StageMenu>(this);
        world.setInstance<QuestionClock>(this);
        world.setInstance<PaidLifelines>(this);
        world.setInstance<DailyRewardCalendar>(this);
        world.setInstance<DailyRoundPayout>(this);
        world.setInstance<SpinWheelRest>(this);
    }
    ~Screens() override {
        world_.clearInstance<QuestionRound>(this);
        world_.clearInstance<StageMenu>(this);
        world_.clearInstance<QuestionClock>(this);
        world_.clearInstance<PaidLifelines>(this);
        world_.clearInstance<DailyRewardCalendar>(this);
        world_.clearInstance<DailyRoundPayout>(this);
        world_.clearInstance<SpinWheelRest>(this);
    }
    int dayCoins = 0;

    void StopCounter() override { record("StopCounter"); }
    void ResetOption() override { record("ResetOption"); }
    void Skip_Quetion() override { record("Skip_Quetion"); }
    void LoadQue() override { record("LoadQue"); }
    int QueNo() const override { return 0; }
    bool RevivePopupShow() const override { return false; }
    void SetRevivePopupShow(bool) override {}
    void Play_btn(bool isinterShow) override {
        record(std::string("Play_btn ") + (isinterShow ? "true" : "false"));
    }
    int SelectedEntryFee() const override { return 0; }
    void Start_Counter() override { record("Start_Counter"); }
    void AddExtraTime() override { record("AddExtraTime"); }
    void SetIsAdsShow(bool on) override { record(std::string("SetIsAdsShow ") + (on ? "1" : "0")); }
    void PhoneSuccessfully() override { record("PhoneSuccessfully"); }
    void FiftySuccessfully() override { record("FiftySuccessfully"); }
    void AudianceSuccessfull() override { record("AudianceSuccessfull"); }
    void ChangeSuccessfully() override { record("ChangeSuccessfully"); }
    int Current_Day_coin() const override { return dayCoins; }
    void MainManu(int count) override { record("MainManu " + std::to_string(count)); }
    void DecreaseTime(int minut) override { record("DecreaseTime " + std::to_string(minut)); }

  private:
    void record(std::string call) { world_.shared<PayoutLog>().calls.push_back(std::move(call)); }
    World& world_;
};

const char* kStart = R"({
  "name": "AdsStart",
  "behaviours": [{"type": "UiManager"}],
  "views": [
    {"name": "ServerController", "kind": "node", "behaviours": [{"type": "ServerController"}]},
    {"name": "AdManager", "kind": "node", "behaviours": [{"type": "AdManager"}]},
    {"name": "AdmobManager", "kind": "node", "behaviours": [{"type": "AdmobManager"}]},
    {"name": "Revive_panl", "kind": "panel"},
    {"name": "GetCoinsReward_Panel", "kind": "panel", "active": false,
     "behaviours": [{"type": "AdsTestRewardPanel"}]}
  ]
})";

// A later screen that holds the ad services again.
const char* kAgain = R"({
  "name": "AdsAgain",
  "views": [
    {"name": "AdManager", "kind": "node", "behaviours": [{"type": "AdManager"}]},
    {"name": "AdmobManager", "kind": "node",
     "behaviours": [{"type": "AdmobManager", "TestMode": true}]}
  ]
})";

class AdServiceTest : public ::testing::Test {
  protected:
    void SetUp() override { Prepare(); }
    // A fresh game (a new device) with the keywords and test screens in place.
    void Reset() {
        game_ = std::make_unique<sim::SimGame>();
        Prepare();
    }
    void Prepare() {
        auto& settings = game().platform().settings;
        settings.setString("Admob_Banner_Id", "unit-banner");
        settings.setString("Admob_Interstitial_Id", "unit-inter");
        settings.setString("Admob_RewardedVideo_Id", "unit-video");
        settings.setString("Video_Reward_Coins", "200");
        settings.setString("Video_Reward_SpinnerTimeDecres", "30");
        game().platform().assets.put("screens/AdsStart.json", kStart);
        game().platform().assets.put("screens/AdsAgain.json", kAgain);
    }

    // Shows the start screen and lets the network load the first ads.
    void Start() {
        game().loadScreen("AdsStart");
        game().advance(0.1);
        ASSERT_NE(service(), nullptr);
        ASSERT_TRUE(admob()->IsLoaded());
    }
    AdService* service() { return game().world().instance<AdService>(); }
    AdmobManager* admob() { return AdmobManager::inst(game().world()); }
    sim::SimAdNetwork& ads() { return game().platform().ads; }
    Calls& paid() { return game().world().shared<PayoutLog>().calls; }
    void notify(AdEvent event, const std::string& message = "") {
        ads().notify(AdKind::Rewarded, event, "unit-video", message);
    }

    sim::SimGame& game() { return *game_; }
    std::unique_ptr<sim::SimGame> game_ = std::make_unique<sim::SimGame>();
};

// What each reward key pays once its video has been watched.
struct Payout {
    std::string key;
    std::function<void(World&, Screens&)> before;  // the state the requesting screen sets
    Calls calls;                                   // what reaches the screens
};

const std::vector<Payout>& Payouts() {
    auto lifeline = [](const char* pending) {
        return [pending](World& world, Screens&) {
            AdmobManager::Statics(world).lifelinekey = pending;
        };
    };
    auto nothing = [](World&, Screens&) {};
    static const std::vector<Payout> kPayouts = {
        {"2x", nothing, {}},  // a wallet update to the server, checked on the socket
        {"2x_Reward",
         [](World&, Screens& s) { s.dayCoins = 150; },
         {"SetPrize 300", "SetTitle Daily Bonus", "SetCoinsReward on", "SetCtype Daily Reward"}},
        {"2x_Round", nothing, {"MainManu 2"}},
        {"Add_Time", nothing, {"AddExtraTime"}},
        {"Skip_que", nothing, {"Skip_Quetion"}},
        {"Free_Play", nothing, {"Play_btn false"}},
        {"ReviveGame", nothing, {"LoadQue"}},
        {"Reward1k",
         nothing,
         {"SetPrize 200", "SetTitle Thanks For Watching!", "SetCoinsReward on",
          "SetCtype Videoads"}},
        {"Decrese20Min", nothing, {"DecreaseTime 30"}},
        {"lifeline", lifeline("phoneafriend"), {"SetIsAdsShow 1", "PhoneSuccessfully"}},
        {"lifeline", lifeline("fiftyfifty"), {"SetIsAdsShow 1", "FiftySuccessfully"}},
        {"lifeline", lifeline("audiancepoll"), {"SetIsAdsShow 1", "AudianceSuccessfull"}},
        {"lifeline", lifeline("changeque"), {"SetIsAdsShow 1", "ChangeSuccessfully"}},
    };
    return kPayouts;
}

TEST_F(AdServiceTest, EachRewardKeyPaysItsScreenOnceAndOnlyOnTheEarnedNotice) {
    for (std::size_t i = 0; i < Payouts().size(); ++i) {
        const auto& payout = Payouts()[i];
        SCOPED_TRACE(payout.key + " (row " + std::to_string(i) + ")");
        Reset();
        Start();
        Screens screens(game().world());
        game().platform().settings.setString("UserName", "u-77");
        game().world().shared<SpaceScreenStatics>().ltype = "guest";
        auto& statics = AdmobManager::Statics(game().world());
        statics.Coins = 400;
        statics.Diamonds = 6;
        payout.before(game().world(), screens);

        ads().setOutcome(SimAdOutcome::Manual);
        service()->OnShowRewardAds(payout.key);
        EXPECT_EQ(ads().count("show", AdKind::Rewarded), 1);
        notify(AdEvent::Opened);
        game().advance(1);
        EXPECT_TRUE(paid().empty());
        EXPECT_EQ(game().platform().socket.emitCount("reqCoinUpdate"), 0);

        notify(AdEvent::Earned);
        notify(AdEvent::Earned);  // a repeated notice pays nothing more
        notify(AdEvent::Closed);
        game().advance(1);
        EXPECT_EQ(paid(), payout.calls);
        if (payout.key == "2x") {
            ASSERT_EQ(game().platform().socket.emitCount("reqCoinUpdate"), 1);
            auto sent = game().platform().socket.lastPayload("reqCoinUpdate");
            EXPECT_TRUE(sent["requestid"].is_string());  // applied once by the server
            sent.erase("requestid");
            EXPECT_EQ(sent, (nlohmann::json{{"userid", "u-77"},
                                            {"coin", 400},
                                            {"diamond", 6},
                                            {"exp", 0},
                                            {"ltype", "guest"},
                                            {"ctype", "2x"}}));
        } else {
            EXPECT_EQ(game().platform().socket.emitCount("reqCoinUpdate"), 0);
        }
        EXPECT_EQ(game().shown("Revive_panl"), payout.key != "ReviveGame");
        EXPECT_EQ(game().shown("GetCoinsReward_Panel"),
                  payout.key == "Reward1k" || payout.key == "2x_Reward");
        // The next video is loading.
        EXPECT_EQ(ads().count("load", AdKind::Rewarded), 2);
    }
}

TEST_F(AdServiceTest, AVideoThatEndsUnpaidPaysNothingAndResumesTheQuestionClock) {
    for (const auto outcome : {SimAdOutcome::ClosedEarly, SimAdOutcome::FailsToShow}) {
        for (const auto& payout : Payouts()) {
            SCOPED_TRACE(payout.key);
            Reset();
            Start();
            Screens screens(game().world());
            payout.before(game().world(), screens);
            ads().setOutcome(outcome);
            service()->OnShowRewardAds(payout.key);
            game().advance(1);
            EXPECT_EQ(paid(), Calls{"Start_Counter"});
            EXPECT_EQ(game().platform().socket.emitCount("reqCoinUpdate"), 0);
            EXPECT_FALSE(game().shown("GetCoinsReward_Panel"));
            // A video is ready again for the next request.
            EXPECT_TRUE(admob()->IsLoaded());
        }
    }
    EXPECT_TRUE(game().logged("HandleRewardedAdFailedToShow event received with message: "));
}

TEST_F(AdServiceTest, AWatchedVideoDoesNotRestartTheClockAndNoClockMeansNoRestart) {
    Start();
    {
        Screens screens(game().world());
        service()->OnShowRewardAds("Skip_que");
        game().advance(1);
        EXPECT_EQ(paid(), Calls{"Skip_Quetion"});
    }
    // No question screen: a video closed early pays and resumes nothing.
    paid().clear();
    ads().setOutcome(SimAdOutcome::ClosedEarly);
    service()->OnShowRewardAds("Skip_que");
    game().advance(1);
    EXPECT_TRUE(paid().empty());
    EXPECT_TRUE(game().logged("HandleRewardedAdClosed event received"));
}

TEST_F(AdServiceTest, TheRewardGoesToTheLatestRequestedKey) {
    Start();
    Screens screens(game().world());
    ads().setOutcome(SimAdOutcome::Manual);
    service()->OnShowRewardAds("Add_Time");
    service()->OnShowRewardAds("Free_Play");
    notify(AdEvent::Opened);
    notify(AdEvent::Earned);
    notify(AdEvent::Closed);
    game().advance(1);
    EXPECT_EQ(paid(), Calls{"Play_btn false"});

    // Without a loaded video the key is stored and nothing shows; a later watched video
    // pays against it.
    ads().setAutoLoad(false);
    ads().notify(AdKind::Rewarded, AdEvent::FailedToLoad, "unit-video", "No fill");
    game().frame();
    ASSERT_FALSE(admob()->IsLoaded());
    const int shows = ads().count("show", AdKind::Rewarded);
    service()->OnShowRewardAds("Add_Time");
    EXPECT_EQ(ads().count("show", AdKind::Rewarded), shows);
    EXPECT_EQ(admob()->Key, "Add_Time");
    notify(AdEvent::Earned);
    game().frame();
    EXPECT_EQ(paid(), (Calls{"Play_btn false", "AddExtraTime"}));
}

// The network may report the reward after the video closed. Just after the close it still
// pays; once the video has counted as unpaid it pays nothing, and either way the next
// video's reward is paid.
TEST_F(AdServiceTest, ARewardReportedAfterItsVideoClosedLeavesTheNextVideoItsReward) {
    struct Case {
        double lateBy;  // seconds between the close and the reward notice
        Calls first;    // what the first video paid (or resumed)
    };
    for (const Case& c : {Case{0.02, {"Skip_Quetion"}}, Case{1.0, {"Start_Counter"}}}) {
        SCOPED_TRACE(c.lateBy);
        Reset();
        Start();
        Screens screens(game().world());
        ads().setOutcome(SimAdOutcome::Manual);
        service()->OnShowRewardAds("Skip_que");
        notify(AdEvent::Opened);
        notify(AdEvent::Closed);
        game().advance(c.lateBy);
        notify(AdEvent::Earned);
        notify(AdEvent::Earned);
        game().advance(1);
        EXPECT_EQ(paid(), c.first);
        if (c.lateBy > AdmobManager::kLateRewardSeconds) {
            EXPECT_TRUE(game().logged("Reward \"Skip_que\" not paid: it came after its video"));
        }

        paid().clear();
        ASSERT_TRUE(admob()->IsLoaded());
        service()->OnShowRewardAds("Add_Time");
        notify(AdEvent::Opened);
        notify(AdEvent::Earned);
        notify(AdEvent::Closed);
        game().advance(1);
        EXPECT_EQ(paid(), Calls{"AddExtraTime"});
    }
}

TEST_F(AdServiceTest, KeysWithoutAnEntryPayNothingAndLogNoKey) {
    struct Case {
        std::string key;
        std::string lifelinekey;
    };
    const std::vector<Case> cases = {
        {"", ""},
        {"3x", ""},
        {"2X", ""},
        {"add_time", ""},
        {"lifeline", ""},
        {"lifeline", "PhoneAFriend"},
        {"lifeline", "fifty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key + "/" + c.lifelinekey);
        Reset();
        Start();
        Screens screens(game().world());
        AdmobManager::Statics(game().world()).lifelinekey = c.lifelinekey;
        service()->OnShowRewardAds(c.key);
        game().advance(1);
        EXPECT_TRUE(game().logged("No Any Key !!!"));
        EXPECT_TRUE(paid().empty());
        EXPECT_EQ(game().platform().socket.emitCount("reqCoinUpdate"), 0);
    }
}

TEST_F(AdServiceTest, RewardAmountsThatAreNotWholeNumbersPayNothing) {
    for (const std::string value : {"", "abc", "30 ", "-5", "1.5", "99999999999"}) {
        SCOPED_TRACE("'" + value + "'");
        Reset();
        game().platform().settings.setString("Video_Reward_Coins", value);
        game().platform().settings.setString("Video_Reward_SpinnerTimeDecres", value);
        Start();
        Screens screens(game().world());
        service()->OnShowRewardAds("Reward1k");
        game().advance(1);
        service()->OnShowRewardAds("Decrese20Min");
        game().advance(1);
        EXPECT_TRUE(paid().empty());
        EXPECT_FALSE(game().shown("GetCoinsReward_Panel"));
        EXPECT_TRUE(game().logged("\"Video_Reward_Coins\" is not a whole number"));
        EXPECT_TRUE(game().logged("\"Video_Reward_SpinnerTimeDecres\" is not a whole number"));
    }
}

TEST_F(AdServiceTest, RewardsWhoseScreenIsGonePayNothing) {
    Start();
    for (const auto& payout : Payouts()) {
        if (payout.key == "2x" || payout.key == "ReviveGame" || payout.key == "Reward1k") continue;
        service()->OnShowRewardAds(payout.key);
        game().advance(1);
    }
    EXPECT_TRUE(paid().empty());
    EXPECT_TRUE(game().logged("Reward \"Add_Time\" not paid: no question clock is open"));
}

TEST_F(AdServiceTest, InterstitialsShowOnlyWhileTheRemoveAdsFlagReadsFalse) {
    for (const std::string flag : {"false", "true", "", "False", "No"}) {
        SCOPED_TRACE(flag);
        Reset();
        Start();
        game().world().shared<SpaceScreenStatics>().isAdsShow = flag;
        auto* interstitials = game().world().instance<InterstitialAds>();
        ASSERT_TRUE(interstitials->IntertitialLoded());
        service()->OnShowInterstitial();
        game().advance(1);
        const bool shows = flag == "false";
        EXPECT_EQ(ads().count("show", AdKind::Interstitial), shows ? 1 : 0);
        EXPECT_EQ(game().logged("<color=green>Show Interstitial Ads</color>"), shows);
        // A closed interstitial is replaced by a fresh one.
        EXPECT_EQ(ads().count("load", AdKind::Interstitial), shows ? 2 : 1);

        // Banners and rewarded videos do not look at the flag.
        AdManager::inst(game().world())->OnShowBannerAds();
        EXPECT_TRUE(ads().bannerShown("unit-banner"));
        ads().setOutcome(SimAdOutcome::ClosedEarly);
        service()->OnShowRewardAds("Reward1k");
        EXPECT_EQ(ads().count("show", AdKind::Rewarded), 1);
    }
}

TEST_F(AdServiceTest, AnInterstitialNotLoadedStartsALoadAndShowsNothing) {
    ads().setLoadFails(AdKind::Interstitial, true);
    Start();
    auto* interstitials = game().world().instance<InterstitialAds>();
    EXPECT_FALSE(interstitials->IntertitialLoded());
    EXPECT_EQ(ads().count("load", AdKind::Interstitial), 1);
    // A failed load waits for the next show attempt.
    game().advance(120);
    EXPECT_EQ(ads().count("load", AdKind::Interstitial), 1);

    interstitials->ShowIntetrtitial();
    EXPECT_EQ(ads().count("load", AdKind::Interstitial), 2);
    EXPECT_EQ(ads().count("show", AdKind::Interstitial), 0);

    ads().setLoadFails(AdKind::Interstitial, false);
    interstitials->ShowIntetrtitial();
    game().frame();
    interstitials->ShowIntetrtitial();
    EXPECT_EQ(ads().count("show", AdKind::Interstitial), 1);
}

TEST_F(AdServiceTest, AFailedVideoLoadIsRetriedEvery30SecondsWhileNoneIsLoaded) {
    ads().setLoadFails(AdKind::Rewarded, true);
    game().loadScreen("AdsStart");
    game().advance(0.1);
    EXPECT_EQ(ads().count("load", AdKind::Rewarded), 1);
    EXPECT_TRUE(game().logged("HandleRewardedAdFailedToLoad event received with message: No fill"));
    game().advance(28);
    EXPECT_EQ(ads().count("load", AdKind::Rewarded), 1);
    game().advance(3);
    EXPECT_EQ(ads().count("load", AdKind::Rewarded), 2);
    game().advance(30);
    EXPECT_EQ(ads().count("load", AdKind::Rewarded), 3);

    ads().setLoadFails(AdKind::Rewarded, false);
    game().advance(30);
    EXPECT_EQ(ads().count("load", AdKind::Rewarded), 4);
    EXPECT_TRUE(admob()->IsLoaded());
    game().advance(120);
    EXPECT_EQ(ads().count("load", AdKind::Rewarded), 4);
}

TEST_F(AdServiceTest, TheBannerIsMadeAtTheBottomOnEachShowAndDestroyedOnce) {
    Start();
    auto* manager = AdManager::inst(game().world());
    manager->OnShowBannerAds();
    manager->OnShowBannerAds();
    EXPECT_EQ(ads().count("load", AdKind::Banner), 2);
    EXPECT_EQ(ads().bannerPosition(), platform::BannerPosition::Bottom);
    EXPECT_TRUE(AdmobManager::Statics(game().world()).isBannerShow);
    game().frame();
    EXPECT_TRUE(game().logged("Banner HandleAdLoaded event received"));

    manager->OnHideBannerAds();
    manager->OnHideBannerAds();
    EXPECT_EQ(ads().count("destroy", AdKind::Banner), 1);
    EXPECT_FALSE(ads().bannerShown("unit-banner"));
    EXPECT_FALSE(AdmobManager::Statics(game().world()).isBannerShow);

    ads().setLoadFails(AdKind::Banner, true);
    manager->OnShowBannerAds();
    game().frame();
    EXPECT_TRUE(
        game().logged("Banner HandleFailedToReceiveAd event received with message: No fill"));
}

TEST_F(AdServiceTest, UnitsComeFromTheKeywordsOrTheTestUnitsAndAreReadAgainWhileEmpty) {
    Start();
    EXPECT_EQ(ads().calls().front(), (sim::SimAdCall{"load", AdKind::Interstitial, "unit-inter"}));
    EXPECT_EQ(ads().calls()[1], (sim::SimAdCall{"load", AdKind::Rewarded, "unit-video"}));

    // A fresh device stores the keywords only after the service started.
    game_ = std::make_unique<sim::SimGame>();
    game().platform().assets.put("screens/AdsStart.json", kStart);
    ads().setAutoLoad(false);
    game().loadScreen("AdsStart");
    game().advance(0.1);
    EXPECT_EQ(ads().calls().back(), (sim::SimAdCall{"load", AdKind::Rewarded, ""}));
    game().platform().settings.setString("Admob_RewardedVideo_Id", "unit-video");
    game().platform().settings.setString("Admob_Banner_Id", "unit-banner");
    admob()->RequestRewardBasedVideo();
    AdManager::inst(game().world())->OnShowBannerAds();
    EXPECT_EQ(admob()->RewardVideoID, "unit-video");
    EXPECT_EQ(ads().count("load", AdKind::Rewarded), 2);
    EXPECT_TRUE(ads().bannerShown("unit-banner"));

    // TestMode uses the network's published test units, whatever is stored.
    Reset();
    game().loadScreen("AdsAgain");
    game().advance(0.1);
    EXPECT_EQ(admob()->RewardVideoID, AdmobManager::kTestRewardedId);
    EXPECT_EQ(admob()->IntertitialID, AdmobManager::kTestInterstitialId);
    EXPECT_EQ(admob()->BannerID, AdmobManager::kTestBannerId);
    EXPECT_TRUE(admob()->IsLoaded());
}

TEST_F(AdServiceTest, ASecondCopyRemovesItselfAndTheFirstStaysInCharge) {
    Start();
    auto* manager = AdManager::inst(game().world());
    auto* driver = admob();
    game().loadScreen("AdsAgain");
    game().advance(0.5);
    EXPECT_EQ(AdManager::inst(game().world()), manager);
    EXPECT_EQ(admob(), driver);
    EXPECT_EQ(game().world().instance<AdService>(), static_cast<AdService*>(manager));
    EXPECT_EQ(game().world().instance<InterstitialAds>(), static_cast<InterstitialAds*>(driver));
    int managers = 0, drivers = 0;
    for (const auto& b : game().world().kept()) {
        managers += b->typeName() == "AdManager";
        drivers += b->typeName() == "AdmobManager";
    }
    EXPECT_EQ(managers, 1);
    EXPECT_EQ(drivers, 1);
    // The second copy neither started the network again nor loaded ads.
    EXPECT_EQ(ads().initializeCalls(), 1);
    EXPECT_EQ(ads().count("load", AdKind::Rewarded), 1);
    EXPECT_EQ(admob()->RewardVideoID, "unit-video");

    // The services work from the new screen.
    Screens screens(game().world());
    service()->OnShowRewardAds("Add_Time");
    game().advance(1);
    EXPECT_EQ(paid(), Calls{"AddExtraTime"});
}

// ---- The app-open ad ----

class AppOpenAdTest : public AdServiceTest {
  protected:
    using Clock = std::chrono::system_clock;
    void SetUp() override {
        Prepare();
        game().platform().settings.setString("Admob_Open_Id", "unit-open");
        game().platform().device.setNow(Clock::time_point{} + std::chrono::hours(24 * 19800));
        Start();
        appOpen = game().world().instance<AppOpenAds>();
        ASSERT_NE(appOpen, nullptr);
        appOpen->LoadAd();
        game().frame();
        loadedAt = game().platform().device.now();
    }
    void At(Clock::duration sinceLoad) { game().platform().device.setNow(loadedAt + sinceLoad); }
    int shows() { return ads().count("show", AdKind::AppOpen); }
    int loads() { return ads().count("load", AdKind::AppOpen); }

    AppOpenAds* appOpen = nullptr;
    Clock::time_point loadedAt;
};

TEST_F(AppOpenAdTest, AnAdShowsUntilItIsFourHoursOld) {
    EXPECT_TRUE(game().logged("unit-open"));
    EXPECT_EQ(ads().calls().back(), (sim::SimAdCall{"load", AdKind::AppOpen, "unit-open"}));
    ads().setOutcome(SimAdOutcome::Manual);
    At(std::chrono::hours(4));
    appOpen->ShowAdIfAvailable();
    EXPECT_EQ(shows(), 0);
    EXPECT_EQ(loads(), 1);  // an expired ad is not replaced

    At(std::chrono::hours(3) + std::chrono::minutes(59));
    appOpen->ShowAdIfAvailable();
    EXPECT_EQ(shows(), 1);
}

TEST_F(AppOpenAdTest, ForegroundChangesWhileTheAdIsUpShowItOnce) {
    ads().setOutcome(SimAdOutcome::Manual);
    appOpen->ShowAdIfAvailable();
    appOpen->ShowAdIfAvailable();  // before the network reports it presented
    ads().notify(AdKind::AppOpen, AdEvent::Opened, "unit-open");
    game().frame();
    appOpen->ShowAdIfAvailable();
    EXPECT_EQ(shows(), 1);
    EXPECT_TRUE(game().logged("Displayed app open ad"));

    ads().notify(AdKind::AppOpen, AdEvent::Closed, "unit-open");
    game().frame();
    EXPECT_TRUE(game().logged("Closed app open ad"));
    EXPECT_EQ(loads(), 2);  // the next one loads
    game().frame();
    appOpen->ShowAdIfAvailable();
    EXPECT_EQ(shows(), 2);
}

TEST_F(AppOpenAdTest, FailuresAreLoggedAndDropTheAd) {
    ads().setOutcome(SimAdOutcome::FailsToShow);
    appOpen->ShowAdIfAvailable();
    game().frame();
    EXPECT_TRUE(game().logged("Failed to present the ad (reason: Internal error)"));
    EXPECT_EQ(loads(), 2);

    ads().setLoadFails(AdKind::AppOpen, true);
    game().frame();  // the reload answered Loaded; the next one fails
    appOpen->LoadAd();
    game().frame();
    EXPECT_TRUE(game().logged("Failed to load the ad. (reason: No fill)"));
    appOpen->ShowAdIfAvailable();
    EXPECT_EQ(shows(), 1);
}

}  // namespace
}  // namespace kw
