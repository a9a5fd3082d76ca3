// The reward dispatch of the ad network driver: a watched rewarded video pays the
// operation of the screen that its reward key names.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>

#include "game/ads/AdmobManager.hpp"
#include "game/engine/World.hpp"
#include "game/model/PlayerRecord.hpp"
#include "game/model/Rewards.hpp"
#include "game/model/SettingsKeys.hpp"
#include "game/net/ServerController.hpp"
#include "game/shell/RewardTargets.hpp"
#include "game/shell/UiManager.hpp"

namespace kw {

namespace {

constexpr const char* kNoKey = "No Any Key !!!";

void NotPaid(World& world, const std::string& key, const std::string& why) {
    world.log().write("Reward \"" + key + "\" not paid: " + why);
}

// A reward amount from a remote keyword: a decimal integer, not negative.
std::optional<int> Amount(World& world, const std::string& key, const char* keyword) {
    const std::string text = world.settings().getString(keyword);
    int value = 0;
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < 0) {
        NotPaid(world, key,
                std::string("the keyword \"") + keyword +
                    "\" is not a whole number of 0 or more: \"" + text + "\"");
        return std::nullopt;
    }
    return value;
}

int Twice(int amount) {
    const auto doubled = 2 * static_cast<std::int64_t>(amount);
    return static_cast<int>(std::clamp<std::int64_t>(doubled, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

template <class Target>
Target* Find(World& world, const std::string& key, const char* what) {
    auto* target = world.instance<Target>();
    if (!target) NotPaid(world, key, std::string("no ") + what + " is open");
    return target;
}

void PayLifeline(World& world) {
    using Apply = void (PaidLifelines::*)();
    static const std::map<std::string, Apply> kLifelines = {
        {lifelinekeys::phoneafriend, &PaidLifelines::PhoneSuccessfully},
        {lifelinekeys::fiftyfifty, &PaidLifelines::FiftySuccessfully},
        {lifelinekeys::audiancepoll, &PaidLifelines::AudianceSuccessfull},
        {lifelinekeys::changeque, &PaidLifelines::ChangeSuccessfully},
    };
    const auto it = kLifelines.find(AdmobManager::Statics(world).lifelinekey);
    if (it == kLifelines.end()) {
        world.log().write(kNoKey);
        return;
    }
    auto* lifelines = Find<PaidLifelines>(world, rewardkeys::lifeline, "lifeline bar");
    if (!lifelines) return;
    lifelines->SetIsAdsShow(true);
    (lifelines->*(it->second))();
}

using Payout = std::function<void(World&, const std::string& key)>;

const std::map<std::string, Payout>& PayoutTable() {
    static const std::map<std::string, Payout> kTable = {
        {rewardkeys::Double,
         [](World& world, const std::string& key) {
             auto* server = Find<ServerController>(world, key, "server link");
             if (!server) return;
             const auto& statics = AdmobManager::Statics(world);
             server->OnUpdateUserCoinRequest(SpaceScreenStatics::UserID(world), statics.Coins,
                                             statics.Diamonds, 0,
                                             world.shared<SpaceScreenStatics>().ltype, "2x");
             if (auto* payout = world.instance<DoublingOffer>())
                 payout->WinningsDoubled(statics.Coins, statics.Diamonds);
         }},
        {rewardkeys::DoubleReward,
         [](World& world, const std::string& key) {
             auto* calendar = Find<DailyRewardCalendar>(world, key, "daily reward");
             auto* shell = calendar ? Find<UiManager>(world, key, "screen shell") : nullptr;
             if (!shell) return;
             shell->Coins_Reward("Daily Bonus", Twice(calendar->Current_Day_coin()),
                                 "Daily Reward");
         }},
        {rewardkeys::DoubleRound,
         [](World& world, const std::string& key) {
             if (auto* round = Find<DailyRoundPayout>(world, key, "daily round"))
                 round->MainManu(2);
         }},
        {rewardkeys::Add_Time,
         [](World& world, const std::string& key) {
             if (auto* clock = Find<QuestionClock>(world, key, "question clock"))
                 clock->AddExtraTime();
         }},
        {rewardkeys::Skip_que,
         [](World& world, const std::string& key) {
             if (auto* round = Find<QuestionRound>(world, key, "question round"))
                 round->Skip_Quetion();
         }},
        {rewardkeys::Free_Play,
         [](World& world, const std::string& key) {
             if (auto* stages = Find<StageMenu>(world, key, "stage menu")) stages->Play_btn(false);
         }},
        {rewardkeys::ReviveGame,
         [](World& world, const std::string& key) {
             if (auto* shell = Find<UiManager>(world, key, "screen shell")) shell->ReviveGame();
         }},
        {rewardkeys::Reward1k,
         [](World& world, const std::string& key) {
             const auto coins = Amount(world, key, keywords::Video_Reward_Coins);
             auto* shell = coins ? Find<UiManager>(world, key, "screen shell") : nullptr;
             if (shell) shell->Coins_Reward("Thanks For Watching!", *coins, "Videoads");
         }},
        {rewardkeys::Decrese20Min,
         [](World& world, const std::string& key) {
             const auto minutes = Amount(world, key, keywords::Video_Reward_SpinnerTimeDecres);
             auto* wheel = minutes ? Find<SpinWheelRest>(world, key, "spin wheel") : nullptr;
             if (wheel) wheel->DecreaseTime(*minutes);
         }},
        {rewardkeys::lifeline, [](World& world, const std::string&) { PayLifeline(world); }},
    };
    return kTable;
}

}  // namespace

void AdmobManager::Reward() {
    const auto& table = PayoutTable();
    const auto it = table.find(Key);
    if (it == table.end()) {
        world().log().write(kNoKey);
        return;
    }
    it->second(world(), Key);
}

}  // namespace kw
