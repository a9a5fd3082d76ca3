#pragma once
#include <nlohmann/json.hpp>
#include <vector>

#include "game/engine/Behaviour.hpp"
#include "game/model/DailyRecords.hpp"
#include "game/net/AnswerTargets.hpp"
#include "game/shell/RewardTargets.hpp"

namespace kw {

// The daily reward calendar on the main menu. When it starts it asks the server for the
// calendar ("reqDailyRewardList"); the answer marks each day claimed, pending or locked and
// opens the calendar panel by itself when a day is pending. The opening button asks again
// and shows the panel whatever the answer. Claiming opens the coin reward panel for the
// pending day ("Daily Bonus", paid with "Daily Reward") and tells the server the day is
// claimed ("reqUpdateDailyReward"); the doubled claim asks for a video ("2x_Reward"), after
// which the ad service opens the reward panel for twice the day. Either closes the calendar.
//
// Views: the panel "Daily_Panel" with one view per day "Day_0".."Day_6" (child 1 the
// highlight, child 3 the coin text, child 4 the claimed mark), "DailyClaim_btn",
// "DailyClaim2x_btn", "DailyReward_Close_btn"; the opening button "DailyReward_btn". Put the
// behaviour on a view that is always shown (the panel itself starts hidden).
class DailyReward : public Behaviour, public DailyRewardList, public DailyRewardCalendar {
  public:
    DailyReward(World& world, View* host, const nlohmann::json& params);
    ~DailyReward() override;

    static DailyReward* inst(World& world);

    Daily_Data daily_Data;
    int Current_Day_coin_ = 0;  // the coins of the pending day; 0 until one is seen
    int Current_Day_coin() const override { return Current_Day_coin_; }

    void SetData(const Daily_Data& data) override;
    void Cliam_Reward();
    void Cliam_2x_Reward();
    void Open();

    void bind() override;
    void start() override;
    void update() override;

  private:
    bool online();
    void armClaims(bool on);

    std::vector<View*> Daily_Obj;
    View* Daily_Panel = nullptr;
    View* claim_ = nullptr;
    View* claim2x_ = nullptr;
    bool pending_ = false;        // the last answer had a pending day
    bool waitingDouble_ = false;  // the doubled claim's video was asked for
};

}  // namespace kw
