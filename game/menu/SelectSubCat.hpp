#pragma once
#include <nlohmann/json.hpp>

#include "game/engine/Behaviour.hpp"

namespace kw {

// The offline page on show: every frame writes the sub-category of the selected page
// (ScrollSnapRect's `_currentPage`) into the texts and shows either the play button with
// the details or the unlock button with the lock, by the page's stored lock state ("true"
// under "iscitylock<page>" is locked). The unlock button pays the unlock price from the
// stored coins ("Coin"); nothing goes to the server.
//
// Views: texts Win_Coin, Win_Diamond, CityName, PlayBtntxt, UnlockBtntxt; buttons PlayBtn
// (plays the page's 15 questions: OfflineStage) and UnlockBtn; panels LevelLock,
// LevelDetails.
class SelectSubCat : public Behaviour {
  public:
    SelectSubCat(World& world, View* host, const nlohmann::json& params);

    // Whether offline page `page` is locked.
    static bool IsLocked(World& world, int page);

    void UnLockCategory();

    void bind() override;
    void update() override;

  private:
    View* Win_Coin = nullptr;
    View* Win_Diamond = nullptr;
    View* CityName = nullptr;
    View* PlayBtntxt = nullptr;
    View* UnlockBtntxt = nullptr;
    View* PlayBtn = nullptr;
    View* UnlockBtn = nullptr;
    View* LevelLock = nullptr;
    View* LevelDetails = nullptr;
};

}  // namespace kw
