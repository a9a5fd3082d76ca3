#include "game/shell/UiManager.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/Screen.hpp"
#include "game/engine/World.hpp"
#include "game/model/PlayerRecord.hpp"
#include "game/model/SettingsKeys.hpp"
#include "game/net/ServerController.hpp"
#include "game/shell/AbbrevationUtility.hpp"
#include "game/shell/HindiLabel.hpp"
#include "game/shell/ShellTargets.hpp"
#include "protocol/FieldLimits.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(UiManager);

namespace {

void playSound(World& world, const std::string& clip) {
    if (auto* audio = world.instance<AudioService>()) audio->S_Play(clip);
}

AdService* ads(World& world) {
    return world.instance<AdService>();
}

void hideBanner(World& world) {
    if (auto* service = ads(world)) service->OnHideBannerAds();
}

void showRewardedVideo(World& world, const std::string& key) {
    if (auto* service = ads(world))
        service->OnShowRewardAds(key);
    else
        world.log().write("UiManager: no ad service for the reward key " + key);
}

// "Hide:<view>" / "Show:<view>" and "LoadLevel:<screen>" in the "bind" parameter.
bool isPanelSwitch(const std::string& op) {
    return op.rfind("Hide:", 0) == 0 || op.rfind("Show:", 0) == 0;
}
bool isLoadLevel(const std::string& op) {
    return op.rfind("LoadLevel:", 0) == 0 && op.size() > 10;
}

}  // namespace

UiManager::UiManager(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params) {
    // The shell created last is the current one.
    world.setInstance<UiManager>(this);
    world.setInstance<ScreenShell>(this);
}

UiManager::~UiManager() {
    world().clearInstance<ScreenShell>(this);
}

UiManager* UiManager::inst(World& world) {
    return world.instance<UiManager>();
}

void UiManager::bind() {
    Screen& s = screen();
    const auto look = [&](const char* name) { return s.find(name); };
    Dimond_txt = look("Dimond_txt");
    Coins_txt = look("Coins_txt");
    Daily_Coins_txt = look("Daily_Coins_txt");
    VersionCode_txt = look("VersionCode_txt");
    Replay_btn_txt = look("Replay_btn_txt");
    ReferCode_InputField = look("ReferCode_InputField");
    Over_panel = look("Over_panel");
    Revive_panl = look("Revive_panl");
    dhanalay_Panel = look("dhanalay_Panel");
    SelectGoal_Panel = look("SelectGoal_Panel");
    Wincash_Panel = look("Wincash_Panel");
    Warning_Panel = look("Warning_Panel");
    Ads_Coins_Panel = look("Ads_Coins_Panel");
    Ads_Dimond_Panel = look("Ads_Dimond_Panel");
    Loding_Panel = look("Loding_Panel");
    LeaderBord_Panel = look("LeaderBord_Panel");
    GetCoinsReward_Panel = look("GetCoinsReward_Panel");
    GetDimondReward_Panel = look("GetDimondReward_Panel");
    LoginFaile_Panel = look("LoginFaile_Panel");
    Login_Panel = look("Login_Panel");
    Succes_Panel = look("Succes_Panel");
    QuitGame_Panel = look("QuitGame_Panel");
    Error_Panel = look("Error_Panel");
    NativeAds_Panel = look("NativeAds_Panel");
    RateUS_panel = look("RateUS_panel");
    Notification_panel = look("Notification_panel");
    NoInternetPanel = look("NoInternetPanel");
    // The referral code takes no more than the server accepts.
    if (ReferCode_InputField) ReferCode_InputField->setMaxLength(limits::kReferralCode);

    NotificationSprtes.clear();
    if (auto it = params().find("NotificationSprtes"); it != params().end() && it->is_array())
        for (const auto& path : *it)
            if (path.is_string())
                NotificationSprtes.push_back({"asset:" + path.get<std::string>()});

    // Controls of this screen wired to shell operations; a wrong name is a design fault.
    if (auto it = params().find("bind"); it != params().end()) {
        for (const auto& [viewName, operation] : it->items()) {
            View& button = s.view(viewName);
            const std::string op = operation.get<std::string>();
            if (isPanelSwitch(op))
                s.view(op.substr(5));
            else if (!operations().count(op) && !isLoadLevel(op))
                throw MissingView(s.name(), viewName, "unknown shell operation " + op);
            button.onClick.add([this, op] { Run(op); });
        }
    }
    if (auto it = params().find("toggles"); it != params().end()) {
        for (const auto& [viewName, operation] : it->items()) {
            if (operation != "ReferCodeStatus")
                throw MissingView(s.name(), viewName, "unknown toggle operation");
            s.toggle(viewName).onToggled.add([this](bool on) { ReferCodeStatus(on); });
        }
    }
}

void UiManager::start() {
    PrintNewData();
    world().device().setNeverSleep(true);
}

void UiManager::update() {
    if (world().backReleased() && QuitGame_Panel) QuitGame_Panel->setActive(true);
    ShowNextPopup();
    PrintNewData();
}

// ---- One pop-up at a time ----

View* UiManager::OpenPopup() const {
    return openPopup_ && openPopup_->activeInHierarchy() ? openPopup_ : nullptr;
}

void UiManager::ShowPopup(View& panel) {
    if (&panel == OpenPopup()) return;
    if (std::find(waitingPopups_.begin(), waitingPopups_.end(), &panel) != waitingPopups_.end())
        return;
    waitingPopups_.push_back(&panel);
    ShowNextPopup();
}

void UiManager::ShowNextPopup() {
    if (OpenPopup()) return;
    openPopup_ = nullptr;
    if (waitingPopups_.empty()) return;
    openPopup_ = waitingPopups_.front();
    waitingPopups_.pop_front();
    openPopup_->setActive(true);
}

bool UiManager::need(View* view, const char* name, const char* operation) {
    if (view) return true;
    world().log().write(std::string("UiManager.") + operation + ": the screen \"" +
                        world().screenName() + "\" has no " + name);
    return false;
}

// ---- Display and dialogs ----

void UiManager::PrintNewData() {
    auto& record = world().shared<SpaceScreenStatics>();
    auto& settings = world().settings();
    if (settings.getString(keys::GameMode) == kOnline) {
        if (Dimond_txt) Dimond_txt->setText(std::to_string(record.DimondCounter));
        if (Coins_txt) Coins_txt->setText(std::to_string(record.CoinsCounter));
        if (Daily_Coins_txt) Daily_Coins_txt->setText(std::to_string(record.CoinsCounter));
    } else {
        if (Dimond_txt) Dimond_txt->setText(std::to_string(settings.getInt(keys::Diamond, 0)));
        if (Coins_txt) Coins_txt->setText(std::to_string(settings.getInt(keys::Coin, 0)));
    }
    if (VersionCode_txt) VersionCode_txt->setText("Ver " + world().device().appVersion() + ".58");
}

void UiManager::Error(const std::string& title, const std::string& mesaage) {
    if (!need(Error_Panel, "Error_Panel", "Error")) return;
    Error_Panel->setActive(true);
    std::vector<View*> texts;
    if (View* content = Error_Panel->child(0))
        for (const auto& c : content->children())
            if (c->kind() == ViewKind::Text) texts.push_back(c.get());
    if (texts.size() < 2) {
        world().log().write("UiManager.Error: the first child of Error_Panel holds no two texts");
        return;
    }
    // The panel's texts may have been converted to the legacy face (their hindiGlyph).
    hindi::SetLabel(*texts[0], title);
    hindi::SetLabel(*texts[1], mesaage);
}

void UiManager::NoInternetConnection() {
    if (need(NoInternetPanel, "NoInternetPanel", "NoInternetConnection"))
        NoInternetPanel->setActive(true);
}

void UiManager::HideNoInternet() {
    if (NoInternetPanel) NoInternetPanel->setActive(false);
}

bool UiManager::ShowLoginFailed() {
    if (!LoginFaile_Panel) return false;
    LoginFaile_Panel->setActive(true);
    ShowLoading(false);
    return true;
}

void UiManager::RetryRequests() {
    HideNoInternet();
    if (auto* server = ServerController::inst(world())) server->RetryUnanswered();
}

void UiManager::OpanKeybord() {
    world().device().openKeyboard("");
}

void UiManager::ReferCodeStatus(bool flag) {
    HaveReferCode = flag;
}

void UiManager::ShowLoading(bool shown) {
    if (Loding_Panel) Loding_Panel->setActive(shown);
}

bool UiManager::LoadingShown() const {
    return Loding_Panel && Loding_Panel->activeSelf();
}

// ---- Navigation ----

void UiManager::LoadLevel(const std::string& name) {
    if (name == "MainManu" || name == "GamePlay") hideBanner(world());
    world().loadScreen(name);
}

void UiManager::HomeBtn() {
    hideBanner(world());
    ShowFullScreenAds();
    if (auto* round = world().instance<QuestionRound>()) round->StopCounter();
    world().loadScreen("MainManu");
}

void UiManager::BackToHome() {
    if (world().shared<SpaceScreenStatics>().isAdsShow == "false")
        if (auto* admob = world().instance<InterstitialAds>()) admob->ShowIntetrtitial();
    if (world().settings().getString(keys::GameMode) == kOnline) {
        hideBanner(world());
        world().loadScreen("MainManu");
    }
}

void UiManager::ConnectBot() {
    world().loadScreen("Multiplayer");
}

void UiManager::ShowFullScreenAds() {
    auto* admob = world().instance<InterstitialAds>();
    if (admob && admob->IntertitialLoded())
        if (auto* service = ads(world())) service->OnShowInterstitial();
}

void UiManager::Play_btn() {
    if (auto* stages = world().instance<StageMenu>())
        stages->Play_btn(true);
    else
        world().log().write("UiManager.Play_btn: no stage menu");
}

void UiManager::ShowPlayUI() {
    if (auto* round = world().instance<QuestionRound>()) round->ResetOption();
}

// ---- Rewarded-ad buttons ----

void UiManager::Reward_Ads_btn() {
    showRewardedVideo(world(), "Reward1k");
}
void UiManager::LifeLineAds() {
    showRewardedVideo(world(), "lifeline");
}
void UiManager::Skip30Mins() {
    showRewardedVideo(world(), "Decrese20Min");
}
void UiManager::Skip_Quetion_btn() {
    showRewardedVideo(world(), "Skip_que");
}

// ---- Reward pop-ups ----

void UiManager::showReward(View* panel, const char* panelName, const std::string& title, int prize,
                           bool coins, const std::string& ctype) {
    if (!need(panel, panelName, coins ? "Coins_Reward" : "Dimond_Reward")) return;
    RewardPanel* reward = nullptr;
    for (const auto& b : screen().behaviours())
        if (b->host() == panel && !b->destroyed())
            if ((reward = dynamic_cast<RewardPanel*>(b.get()))) break;
    if (reward) {
        reward->SetPrize(prize);
        reward->SetTitle(title);
        if (coins) {
            reward->SetCoinsReward(true);
            reward->SetCtype(ctype);
        } else {
            reward->SetDimondReward(true);
        }
    } else {
        world().log().write(std::string("UiManager: ") + panelName + " carries no reward claim");
    }
    ShowPopup(*panel);
}

void UiManager::Coins_Reward(const std::string& Title, int prize, const std::string& ctype) {
    showReward(GetCoinsReward_Panel, "GetCoinsReward_Panel", Title, prize, true, ctype);
}

void UiManager::Dimond_Reward(const std::string& Title, int prize) {
    showReward(GetDimondReward_Panel, "GetDimondReward_Panel", Title, prize, false, "");
}

// ---- Count-up ----

Co UiManager::EcreseAnim(World& world, int target, double duration, View& text) {
    std::weak_ptr<View> view = text.shared_from_this();
    double elapsed = 0;
    while (true) {
        auto shown = view.lock();
        if (!shown) co_return;
        if (elapsed < duration) {
            const double fraction = std::clamp(elapsed / duration, 0.0, 1.0);
            const auto value = static_cast<long long>(std::trunc(target * fraction));
            shown->setText(std::to_string(value));
            shown.reset();
            co_await NextFrame{};
            elapsed += world.deltaTime();
        } else {
            shown->setText(std::to_string(target));
            co_return;
        }
    }
}

// ---- Classic quiz game over ----

void UiManager::GameOver() {
    startCoroutine(GameOverSequence());
}

Co UiManager::GameOverSequence() {
    co_await Wait{2.0};
    auto* round = world().instance<QuestionRound>();
    if (!round) {
        world().log().write("UiManager.GameOver: no question round");
        co_return;
    }
    if (round->RevivePopupShow()) {
        playSound(world(), "Loss");
        FinalGameOverManage();
    } else {
        round->SetRevivePopupShow(true);
        if (need(Revive_panl, "Revive_panl", "GameOver")) Revive_panl->setActive(true);
    }
}

void UiManager::FinalGameOverManage() {
    auto* round = world().instance<QuestionRound>();
    auto* goals = world().instance<GoalSelection>();
    if (!round || !goals) {
        world().log().write("UiManager.FinalGameOverManage: no question round or goal panel");
        return;
    }
    const auto* lifelines = world().instance<LifeLineState>();
    const int reached = round->QueNo() - (lifelines && lifelines->isChQue() ? 1 : 0);
    const int goal = goals->SecondGoal();
    if (reached > goal) {
        if (SelectGoal_Panel) SelectGoal_Panel->setActive(true);
        goals->DrapDown(reached, goal);
    } else if (reached >= 2 && reached < goal) {
        if (SelectGoal_Panel) SelectGoal_Panel->setActive(true);
        goals->DrapDown(reached, 1);
    } else {
        if (Replay_btn_txt) {
            const auto* stages = world().instance<StageMenu>();
            const int fee = stages ? stages->SelectedEntryFee() : 0;
            Replay_btn_txt->setText(AbbrevationUtility::AbbreviateNumber(fee));
        }
        playSound(world(), "Loss");
        if (need(Over_panel, "Over_panel", "FinalGameOverManage")) Over_panel->setActive(true);
    }
}

void UiManager::ReviveGame() {
    if (Revive_panl) Revive_panl->setActive(false);
    if (auto* round = world().instance<QuestionRound>()) round->LoadQue();
}

// ---- Accounts and links ----

void UiManager::Facebook_Login() {
    if (auto* facebook = world().instance<SocialLogin>()) facebook->Login(HaveReferCode);
    world().shared<SpaceScreenStatics>().socialLogintype = "Facebook";
}

void UiManager::Google_Login() {
    ShowLoading(true);
    const auto kind = world().device().platformKind();
    auto* google = world().instance<GamePlatformLogin>();
    // On a desktop the development sign-in goes through the development identity
    // provider behind the game-platform interface, so every desktop player gets an
    // account of their own instead of sharing the fixed test account.
    const bool providerSignIn = kind == platform::PlatformKind::Desktop &&
                                world().platform().gamePlatform != nullptr && google != nullptr;
    if (kind == platform::PlatformKind::Android || providerSignIn) {
        if (google) google->SignIn(HaveReferCode);
        world().shared<SpaceScreenStatics>().socialLogintype = "Google";
    } else if (auto* test = world().instance<DevelopmentLogin>()) {
        test->TestLogin();
    }
}

void UiManager::TransferToGoogle() {
    if (auto* google = world().instance<GamePlatformLogin>()) google->TransferGoogleSignIn();
    world().shared<SpaceScreenStatics>().socialLogintype = "Google";
}

void UiManager::TransferToFacebook() {
    if (auto* facebook = world().instance<SocialLogin>()) facebook->TransferFacebookSignIn();
    world().shared<SpaceScreenStatics>().socialLogintype = "Facebook";
}

void UiManager::Facebook_LogOut() {
    if (auto* facebook = world().instance<SocialLogin>()) facebook->LogOut();
}

void UiManager::PrivacyPolicy() {
    world().platform().bridge->openPortal(world().settings().getString(keywords::PrivacyPolicy));
}

void UiManager::TermAndCondition() {
    world().platform().bridge->openPortal(world().settings().getString(keywords::TermAndCondition));
}

// ---- Server shortcuts ----

void UiManager::LeaderBord_btn() {
    if (auto* server = ServerController::inst(world())) server->OnLeaderboardRequest();
}
void UiManager::MoreGameBanner() {
    if (auto* server = ServerController::inst(world())) server->OnMoregameBannerRequest();
}
void UiManager::DailyQuizRound() {
    if (auto* server = ServerController::inst(world())) server->OnDailyQuizQueBankRequest();
}
void UiManager::GetFriendList() {
    if (auto* server = ServerController::inst(world())) server->OnClickFriendListGet();
}

// ---- Operations by name ----

const std::map<std::string, std::function<void(UiManager&)>>& UiManager::operations() const {
    static const std::map<std::string, std::function<void(UiManager&)>> table = {
        {"PrintNewData", &UiManager::PrintNewData},
        {"NoInternetConnection", &UiManager::NoInternetConnection},
        {"RetryRequests", &UiManager::RetryRequests},
        {"OpanKeybord", &UiManager::OpanKeybord},
        {"HomeBtn", &UiManager::HomeBtn},
        {"BackToHome", &UiManager::BackToHome},
        {"ConnectBot", &UiManager::ConnectBot},
        {"ShowFullScreenAds", &UiManager::ShowFullScreenAds},
        {"Play_btn", &UiManager::Play_btn},
        {"ShowPlayUI", &UiManager::ShowPlayUI},
        {"Reward_Ads_btn", &UiManager::Reward_Ads_btn},
        {"LifeLineAds", &UiManager::LifeLineAds},
        {"Skip30Mins", &UiManager::Skip30Mins},
        {"Skip_Quetion_btn", &UiManager::Skip_Quetion_btn},
        {"GameOver", &UiManager::GameOver},
        {"FinalGameOverManage", &UiManager::FinalGameOverManage},
        {"ReviveGame", &UiManager::ReviveGame},
        {"Facebook_Login", &UiManager::Facebook_Login},
        {"Google_Login", &UiManager::Google_Login},
        {"TransferToGoogle", &UiManager::TransferToGoogle},
        {"TransferToFacebook", &UiManager::TransferToFacebook},
        {"Facebook_LogOut", &UiManager::Facebook_LogOut},
        {"PrivacyPolicy", &UiManager::PrivacyPolicy},
        {"TermAndCondition", &UiManager::TermAndCondition},
        {"LeaderBord_btn", &UiManager::LeaderBord_btn},
        {"MoreGameBanner", &UiManager::MoreGameBanner},
        {"DailyQuizRound", &UiManager::DailyQuizRound},
        {"GetFriendList", &UiManager::GetFriendList},
    };
    return table;
}

bool UiManager::Run(const std::string& operation) {
    if (isPanelSwitch(operation)) {
        if (View* v = screen().find(operation.substr(5))) v->setActive(operation[0] == 'S');
        return true;
    }
    if (isLoadLevel(operation)) {
        LoadLevel(operation.substr(10));
        return true;
    }
    const auto& table = operations();
    const auto it = table.find(operation);
    if (it == table.end()) return false;
    it->second(*this);
    return true;
}

}  // namespace kw
