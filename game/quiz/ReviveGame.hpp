#pragma once
#include <nlohmann/json.hpp>

#include "game/engine/Behaviour.hpp"

namespace kw {

// The one-time revive offer after a lost answer (on the shell's Revive_panl): a countdown
// of `ReviveTime` seconds on its slider, the decline button shown for the second half,
// and a rewarded video ("ReviveGame") that brings the same question back. The countdown
// waits while the video is up; it runs again when the video closes without a reward.
//
// Design parameter: "ReviveTime" (whole seconds, default 5).
class ReviveGame : public Behaviour {
  public:
    ReviveGame(World& world, View* host, const nlohmann::json& params);
    ~ReviveGame() override;

    static ReviveGame* inst(World& world);

    int ReviveTime = 5;
    double timer = 0;  // seconds left

    void ShowAds();
    void NoThanks();
    void SliderValueChange();
    // The revive video closed without a reward: the countdown goes on.
    void VideoClosedUnpaid();
    bool waitingForVideo() const { return waitingForVideo_; }

    void bind() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

  private:
    void end();

    View* slider = nullptr;
    View* NoThanks_btn = nullptr;
    View* Revive_btn = nullptr;
    bool waitingForVideo_ = false;
};

}  // namespace kw
