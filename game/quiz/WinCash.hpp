#pragma once
#include <nlohmann/json.hpp>

#include "game/engine/Behaviour.hpp"

namespace kw {

// What a climb won at prize step n of the selected stage.
struct Winnings {
    int coins = 0;     // Q_value[n]
    int diamonds = 0;  // steps 0..n whose D_value is 1
};
Winnings WinningsOf(World& world, int prizeNo);

// The payout panel (on the shell's Wincash_Panel): the first time it is shown on a screen
// it shows the winnings of prize step `PrizeNo`, adds nothing else locally and sends them
// ("reqCoinUpdate", "QuizWin") with the climb's experience, then offers the doubling.
//
// The doubling offer pays the climb's winnings once more (reason "2x"), so the player ends
// with twice the winnings; it is offered once per climb: a tap on `x2_btn` while a video
// is ready asks for it and closes the offer.
class WinCash : public Behaviour {
  public:
    WinCash(World& world, View* host, const nlohmann::json& params);
    ~WinCash() override;

    static WinCash* inst(World& world);
    // Sets the prize step and shows the payout panel (with the win effect for the top prize).
    static void ShowPayout(World& world, int prizeNo, bool winEffect = false);

    int PrizeNo = 0;
    int Timer = 0;  // seconds left on the doubling offer's countdown

    void x2Earing();
    void Get2xReward();
    void Play_btn();
    void RetunHome();

    void bind() override;
    void start() override;

    View* Wineffect = nullptr;

  private:
    View* Coin_txt = nullptr;
    View* Dimond_txt = nullptr;
    View* PlayBtn_txt = nullptr;
    View* x2Panel = nullptr;
    View* x2Coin = nullptr;
    View* x2Diamond = nullptr;
    View* Timer_txt = nullptr;
    View* x2Close_btn = nullptr;
    Winnings won_;
    bool doubled_ = false;
    TaskId timerTask_ = 0;
};

}  // namespace kw
