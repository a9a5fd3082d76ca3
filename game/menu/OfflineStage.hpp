#pragma once
#include <vector>

#include "game/model/OfflineRecords.hpp"
#include "game/shell/ShellTargets.hpp"

namespace kw {

class World;

// The offline climb's entry, kept for the whole run so that the question screen's replay
// buttons reach it after "Off_Level" is gone, and registered as the shell's StageMenu while
// the game plays offline. The offline screen hands it its sub-categories (their 15 drawn
// questions each) and the question pool every time it fills them.
//
// Play_btn plays the selected page's 15 questions on "GamePlay" with the offline wallet:
// the entry fee is taken from "Coin" (the not-enough-coins offer when it holds less), the
// page's ladder, diamonds and experience become the climb's stage lists, and nothing is
// sent; lifelines and the payout reach the offline wallet through the coin update. After
// each start the page draws 15 new questions from the pool, so a replay differs.
class OfflineStage final : public StageMenu {
  public:
    explicit OfflineStage(World& world);
    ~OfflineStage() override;

    // The run's entry, created on first use and registered as the StageMenu.
    static OfflineStage& Ensure(World& world);

    void Load(std::vector<SubCat> stages, std::vector<QueList> pool);

    void Play_btn(bool isinterShow) override;
    int SelectedEntryFee() const override;

    const std::vector<SubCat>& Stages() const { return stages_; }

  private:
    void redraw(SubCat& stage);
    World& world_;
    std::vector<SubCat> stages_;
    std::vector<QueList> pool_;
};

}  // namespace kw
