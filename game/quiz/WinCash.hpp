#pragma once
#include <nlohmann/json.hpp>

#include "game/engine/Behaviour.hpp"
#include "game/engine/Coroutine.hpp"
#include "game/shell/RewardTargets.hpp"

namespace kw {

// What a climb won at prize step n of the selected stage.
struct Winnings {
    int coins = 0;     // Q_value[n]
    int diamonds = 0;  // steps 0..n whose D_value is 1
};
Winnings WinningsOf(World& world, int prizeNo);

// The payout panel (on the shell's Wincash_Panel). The first time it is shown on a screen
// it counts up the winnings of prize step `PrizeNo`, celebrates a win with a coin burst
// (the clip "Burst" of the view "CoinBurst"), adds nothing else locally and sends the
// winnings ("reqCoinUpdate", "QuizWin") with the climb's experience. The win is shown
// first; the doubling offer follows `kOfferDelay` seconds later.
//
// The doubling offer pays the climb's winnings once more (reason "2x"), so the player ends
// with twice the winnings; it is paid once per climb. A tap on `x2_btn` while a video is
// ready asks for it; the offer stays while the video plays, and stays open when the video
// fails to show or is closed early. Once the video has paid, the offer closes and the panel
// counts up to the doubled amounts and shows "x2Paid_txt". The offer's close control
// (`x2Close_btn`, labelled "No thanks") takes clicks once its countdown (`Timer_txt`, 5 s)
// has run out; the countdown then hides.
class WinCash : public Behaviour, public RewardedOffer, public DoublingOffer {
  public:
    static constexpr double kCountUp = 1.0;
    static constexpr double kOfferDelay = 2.5;  // the win alone, before the offer
    static constexpr int kOfferSeconds = 5;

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

    // The doubling's video ended without paying: the offer stays.
    void VideoEndedUnpaid() override;
    // The doubling was paid.
    void WinningsDoubled(int coins, int diamonds) override;

    bool waitingForVideo() const { return waiting_; }
    bool doubled() const { return doubled_; }

    void bind() override;
    void start() override;

    View* Wineffect = nullptr;

  private:
    // Counts a text from `from` up to `to` over kCountUp seconds (the doubled amounts).
    Co CountUp(int from, int to, View& text);

    View* Coin_txt = nullptr;
    View* Dimond_txt = nullptr;
    View* PlayBtn_txt = nullptr;
    View* x2Panel = nullptr;
    View* x2Coin = nullptr;
    View* x2Diamond = nullptr;
    View* x2_btn = nullptr;
    View* Timer_txt = nullptr;
    View* x2Close_btn = nullptr;
    View* x2Paid_txt = nullptr;
    View* CoinBurst = nullptr;
    Winnings won_;
    bool doubled_ = false;
    bool waiting_ = false;
    TaskId timerTask_ = 0;
};

}  // namespace kw
