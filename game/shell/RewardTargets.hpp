#pragma once

namespace kw {

// What the reward dispatch of the ad service calls in screens that the shell's targets
// (ShellTargets.hpp) do not cover. As there, each class implements its
// interface and registers itself while it can be paid:
//
//   world().setInstance<QuestionClock>(this);          // when created
//   world().clearInstance<QuestionClock>(this);        // in its destructor
//
// A reward whose target is not registered pays nothing (the ad service logs it).

// The question clock of the classic climb (ManageQue).
class QuestionClock {
  public:
    virtual ~QuestionClock() = default;
    // Starts the clock at the end of the frame; also run when a video closes unpaid.
    virtual void Start_Counter() = 0;
    // "Add_Time": grants the extra time and starts the clock.
    virtual void AddExtraTime() = 0;
};

// An offer on screen that waits for the video it asked for (the payout's doubling). It
// registers itself when it asks and clears itself once the video paid or ended; the ad
// service tells it when the video ended without paying (closed early, or never shown), so
// that the offer stays.
class RewardedOffer {
  public:
    virtual ~RewardedOffer() = default;
    virtual void VideoEndedUnpaid() = 0;
};

// The payout panel (WinCash): "2x" has paid the doubling; it shows what the player now has.
class DoublingOffer {
  public:
    virtual ~DoublingOffer() = default;
    // The extra amounts the doubling sent (the winnings once more).
    virtual void WinningsDoubled(int coins, int diamonds) = 0;
};

// The lifelines paid by video (LifeLine), chosen by the pending lifeline key.
class PaidLifelines {
  public:
    virtual ~PaidLifelines() = default;
    // LifeLine.isAdsShow: set before a lifeline paid by video is applied.
    virtual void SetIsAdsShow(bool paidByVideo) = 0;
    virtual void PhoneSuccessfully() = 0;    // "phoneafriend"
    virtual void FiftySuccessfully() = 0;    // "fiftyfifty"
    virtual void AudianceSuccessfull() = 0;  // "audiancepoll"
    virtual void ChangeSuccessfully() = 0;   // "changeque"
};

// The daily reward calendar (DailyReward): "2x_Reward" pays twice its pending day.
class DailyRewardCalendar {
  public:
    virtual ~DailyRewardCalendar() = default;
    virtual int Current_Day_coin() const = 0;
};

// The daily round (RoundManager): "2x_Round" pays the round out doubled.
class DailyRoundPayout {
  public:
    virtual ~DailyRoundPayout() = default;
    virtual void MainManu(int count) = 0;
};

// The spin wheel (ManageDailySpinner): "Decrese20Min" shortens its rest.
class SpinWheelRest {
  public:
    virtual ~SpinWheelRest() = default;
    virtual void DecreaseTime(int minut) = 0;
};

}  // namespace kw
