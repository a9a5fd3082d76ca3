#include "game/daily/DailyReward.hpp"

#include <string>

#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/Screen.hpp"
#include "game/engine/View.hpp"
#include "game/engine/World.hpp"
#include "game/model/Rewards.hpp"
#include "game/model/SettingsKeys.hpp"
#include "game/net/ServerController.hpp"
#include "game/shell/ShellTargets.hpp"
#include "game/shell/UiManager.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(DailyReward);

namespace {

constexpr int kDays = 7;
constexpr const char* kTitle = "Daily Bonus";
constexpr const char* kChangeType = "Daily Reward";

void setActive(View* view, bool on) {
    if (view) view->setActive(on);
}

}  // namespace

DailyReward::DailyReward(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params) {
    world.setInstance<DailyReward>(this);
    world.setInstance<DailyRewardList>(this);
    world.setInstance<DailyRewardCalendar>(this);
}

DailyReward::~DailyReward() {
    world().clearInstance<DailyRewardList>(this);
    world().clearInstance<DailyRewardCalendar>(this);
}

DailyReward* DailyReward::inst(World& world) {
    return world.instance<DailyReward>();
}

void DailyReward::bind() {
    Screen& s = screen();
    Daily_Panel = &s.view("Daily_Panel");
    Daily_Obj.clear();
    for (int i = 0; i < kDays; ++i) {
        View& day = s.view("Day_" + std::to_string(i));
        if (!day.child(4)) throw MissingView(s.name(), day.name(), "a day needs five children");
        Daily_Obj.push_back(&day);
    }
    claim_ = &s.button("DailyClaim_btn");
    claim2x_ = &s.button("DailyClaim2x_btn");
    claim_->onClick.add([this] { Cliam_Reward(); });
    claim2x_->onClick.add([this] { Cliam_2x_Reward(); });
    s.button("DailyReward_Close_btn").onClick.add([this] { Daily_Panel->setActive(false); });
    s.button("DailyReward_btn").onClick.add([this] { Open(); });
    armClaims(false);
}

// The calendar is the server's: offline there is none to ask for.
bool DailyReward::online() {
    return world().settings().getString(keys::GameMode, "") == kOnline;
}

void DailyReward::start() {
    if (!online()) return;
    if (auto* server = ServerController::inst(world())) server->OnClickDailyRewardList();
}

void DailyReward::armClaims(bool on) {
    claim_->setInteractable(on);
    claim2x_->setInteractable(on);
}

void DailyReward::SetData(const Daily_Data& data) {
    daily_Data = data;
    pending_ = false;
    const auto& days = daily_Data.dailyRewardData;
    if (days.size() < Daily_Obj.size())
        world().log().write("DailyReward: the calendar has " + std::to_string(days.size()) +
                            " days for " + std::to_string(Daily_Obj.size()) + " day views");
    for (std::size_t i = 0; i < Daily_Obj.size() && i < days.size(); ++i) {
        View& view = *Daily_Obj[i];
        const DailyRewardData& day = days[i];
        if (day.isPending) {
            setActive(view.child(1), true);
            // One pop-up at a time: it waits for one already open (the guest's sign-in offer).
            if (auto* shell = UiManager::inst(world()))
                shell->ShowPopup(*Daily_Panel);
            else
                Daily_Panel->setActive(true);
            Current_Day_coin_ = day.coin;
            pending_ = true;
        }
        if (!day.isPending && !day.isLock) {
            setActive(view.child(3), false);
            setActive(view.child(4), true);
        }
        if (View* coins = view.child(3)) coins->setText(std::to_string(day.coin));
    }
    armClaims(pending_);
}

void DailyReward::Open() {
    if (!online()) {
        if (auto* shell = UiManager::inst(world())) shell->NoInternetConnection();
        return;
    }
    Daily_Panel->setActive(true);
    if (auto* server = ServerController::inst(world())) server->OnClickDailyRewardList();
}

void DailyReward::Cliam_Reward() {
    // The calendar closes first: the reward pop-up is the next pop-up.
    Daily_Panel->setActive(false);
    pending_ = false;
    armClaims(false);
    if (auto* shell = UiManager::inst(world()))
        shell->Coins_Reward(kTitle, Current_Day_coin_, kChangeType);
    if (auto* server = ServerController::inst(world())) server->OnUpdateDailyReward();
}

void DailyReward::Cliam_2x_Reward() {
    auto* ads = world().instance<AdService>();
    if (!ads) {
        world().log().write("DailyReward: no ad service for the doubled claim");
        return;
    }
    // The calendar closes for the video; its reward pop-up comes after it. Without a video
    // the day stays pending and the calendar's button opens it again.
    Daily_Panel->setActive(false);
    waitingDouble_ = true;
    ads->OnShowRewardAds(rewardkeys::DoubleReward);
}

void DailyReward::update() {
    // The doubled claim ends the day's claim once its reward panel is up.
    if (!waitingDouble_) return;
    auto* shell = UiManager::inst(world());
    if (!shell || !shell->GetCoinsReward_Panel || !shell->GetCoinsReward_Panel->activeInHierarchy())
        return;
    waitingDouble_ = false;
    pending_ = false;
    armClaims(false);
}

}  // namespace kw
