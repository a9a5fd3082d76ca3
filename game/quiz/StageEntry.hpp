#pragma once
#include "game/shell/ShellTargets.hpp"

namespace kw {

class World;

// Entering and unlocking the selected stage, kept for the whole run so that the screens
// of the climb ("GamePlay": the loss panel's replay, the payout's replay, the free-play
// video) reach it after the "Level" screen is gone. Created by the stage menu the first
// time it wakes, and registered as the shell's StageMenu. Reads only class-wide data:
// the stage lists (LevelManuManagmentStatics), the selected page (ScrollSnapRectStatics),
// the sub-categories (MainManuManagamentStatics) and the player record.
class StageEntry final : public StageMenu {
  public:
    explicit StageEntry(World& world);
    ~StageEntry() override;

    // The run's entry, created and registered on first use.
    static StageEntry& Ensure(World& world);

    // Enters the selected stage: the interstitial offer (when `isinterShow`), the fee check,
    // the local charge, "GamePlay" and the question-bank request. Refused with the
    // not-enough-coins offer when the balance is below the fee or is 0 or less.
    void Play_btn(bool isinterShow) override;
    int SelectedEntryFee() const override;
    // Unlocks the selected stage for its unlock price ("reqUnlockCat").
    void Unlock_btnPress();
    // Asks for the rewarded video whose reward enters the stage ("Free_Play").
    void Free_Play();

  private:
    void ShowCoinsOffer();
    World& world_;
};

}  // namespace kw
