#pragma once
#include <nlohmann/json.hpp>
#include <vector>

#include "game/engine/Behaviour.hpp"

namespace kw {

// The reel on the spin wheel's panel: a column of prize packs that rolls by and stops on a
// pack drawn from `posibleIndexs`. It pays nothing (the wheel pays); it shows what a spin
// can win. Its view carries the clips "Spinner" (one pack passes; its event
// "RepostionPack" moves the first pack to the end) and "Spinner_Stop" (the reel settles;
// its event "WinPackge" logs the pack shown).
//
// Views: "Pockges" (the packs; pack i is numbered i; their vertical positions give the
// order, the one at 0 is shown). Design parameters: "posibleIndexs"
// (pack numbers it may stop on), "PackHeight" (the packs' spacing in design pixels).
class Spinner : public Behaviour {
  public:
    static constexpr int kLeastPasses = 20;

    Spinner(World& world, View* host, const nlohmann::json& params);

    std::vector<View*> Pack_List;
    std::vector<int> posibleIndexs;
    int _PackCounter1 = 0;
    int _SelectedPack = 0;

    void RepostionPack();
    void WinPackge();
    // The number of the pack at vertical position 0, or -1.
    int PackShown() const;
    bool stopping() const { return stopping_; }

    void bind() override;
    void onEnable() override;

  private:
    void layOut();
    int indexOf(const View* pack) const;

    View* Pockges = nullptr;
    std::vector<View*> order_;  // the packs from the top down
    float packHeight_ = 0;
    bool stopping_ = false;
};

}  // namespace kw
