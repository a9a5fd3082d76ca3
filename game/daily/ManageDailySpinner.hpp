#pragma once
#include <nlohmann/json.hpp>

#include "game/daily/SpinRest.hpp"
#include "game/engine/Behaviour.hpp"
#include "game/shell/RewardTargets.hpp"

namespace kw {

// The spin wheel's rest and its countdown, on the main menu. After a win the wheel rests
// for three hours (stored under "TargetDate" on the phone's clock, so it survives
// restarts); the countdown "h : m : s" shows beside the button that opens the wheel and on
// the wheel's panel, and while it runs the wheel cannot be spun. A video ("Decrese20Min")
// takes "Video_Reward_SpinnerTimeDecres" minutes off, but never brings the end nearer than
// one hour after the win (the server pays one spin per such rest).
//
// Views: "Spinner_Panel", "Ads_Panel" (the video offer), "Timer_txt" (beside the opening
// button "SpinWheel_btn"), "TimerInSpinerPanel_txt". Put the behaviour on a view that is
// always shown.
class ManageDailySpinner : public Behaviour, public SpinWheelRest {
  public:
    ManageDailySpinner(World& world, View* host, const nlohmann::json& params);
    ~ManageDailySpinner() override;

    static ManageDailySpinner* inst(World& world);

    bool IsCanSpin = true;
    View* Spinner_Panel = nullptr;
    View* Ads_Panel = nullptr;
    View* Timer_txt = nullptr;
    View* TimerInSpinerPanel_txt = nullptr;

    void SpinWheelBtn_press();
    // The rest ends `hours` from now.
    void setTargetTime(int hours);
    // Takes `minut` minutes off the rest (not below the least rest after the win).
    void DecreaseTime(int minut) override;
    // Whether a video would still shorten the rest.
    bool CanShorten();

    // The stored end of the rest, and the time before which videos cannot bring it.
    std::optional<spinrest::LocalTime> RestEnd();
    std::optional<spinrest::LocalTime> RestFloor();

    void bind() override;
    void start() override;
    void update() override;

  private:
    void refresh();
    bool loggedUnreadable_ = false;
};

}  // namespace kw
