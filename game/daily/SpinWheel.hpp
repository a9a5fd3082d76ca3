#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/engine/Behaviour.hpp"
#include "game/engine/Coroutine.hpp"
#include "game/platform/Image.hpp"

namespace kw {

// The spin wheel on its panel. Each time the panel shows it reads the segment amounts
// ("Spinner_Prizes") and the winnable segments ("Spinner_P_Index"); a spin draws one
// winnable segment and starts the wheel at that segment's speed of the `Speeds` table,
// which is tuned so that the wheel comes to rest inside that segment: each fixed step takes
// one degree per second off the speed and turns the wheel by speed x step. One second after
// it stops, the coin reward panel opens for the segment under the pointer ("You Win!",
// paid with "spin") and the wheel rests for three hours (ManageDailySpinner).
//
// Segment k covers the angles [k x anglePerItem, (k + 1) x anglePerItem] of the wheel's
// rotation (a border goes to the lower segment); child k of the wheel view holds its amount.
// The view's rotation is drawn ahead within the fixed step, so that the wheel turns
// smoothly at the display rate and rests exactly on the angle that pays.
//
// Views: "Wheel" (children: the segment texts), "Lights" (children: the rim lights),
// "Spin_Btn", "BackBtn", "Ads_Btn" with its text, "PopupAdsBtnTxt_txt".
// Design parameters: "Speeds" (start speed per segment, degrees per second), "White_L",
// "yellow_L", "Red_L" (the lights' pictures).
class SpinWheel : public Behaviour {
  public:
    // The keywords' built-in values.
    static constexpr const char* kDefaultPrizes = "10,54,68,52,15,36,59,54,78,95,85,12,56,200,95";
    static constexpr const char* kDefaultIndexes = "0,4,11";
    static constexpr double kLightSeconds = 0.3;

    SpinWheel(World& world, View* host, const nlohmann::json& params);

    std::vector<int> prize;
    std::vector<int> PosibleIndex;
    std::vector<int> Speeds;
    float anglePerItem = 0;
    bool spinning = false;
    float speed = 0;
    int PackSelect = 0;

    void Spin_btn();
    void AdsBtn_press();
    void PaidBtn_press() {}

    // The segment a resting angle pays: the first k with k x anglePerItem <= a <=
    // (k + 1) x anglePerItem, for `a` taken into [0, 360); -1 beyond the last segment.
    static int SegmentAt(double angle, float anglePerItem, int segments);
    // Where a spin started at `speed` comes to rest, in [0, 360).
    static double RestingAngle(int speed);
    // The wheel's angle as the physics turns it (the view shows it drawn ahead).
    double angle() const { return angle_; }

    void bind() override;
    void onEnable() override;
    void onDisable() override;
    void fixedUpdate() override;
    void update() override;

  private:
    void readKeywords();
    void advanceLights();
    Co Award(int segment);

    View* Wheel = nullptr;
    View* Spin_Btn = nullptr;
    View* BackBtn = nullptr;
    View* Ads_Btn = nullptr;
    View* PopupAdsBtnTxt_txt = nullptr;
    std::vector<View*> Lights;
    platform::Image White_L, yellow_L, Red_L;
    TaskId lights_ = 0;
    double angle_ = 0;
    bool awarded_ = false;
};

}  // namespace kw
