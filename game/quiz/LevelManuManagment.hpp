#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/engine/Behaviour.hpp"
#include "game/engine/Coroutine.hpp"
#include "game/model/PlayerRecord.hpp"
#include "game/platform/Image.hpp"

namespace kw {

class StageEntry;
struct Subcat;

// Whether a stage shows as unlocked: its entry in the account's unlock list, found by the
// stage's id (the list covers every category of the account, so its order says nothing
// about this menu's stages), says so. nullopt when the lock views are to be left alone
// (no stage id, or no unlock list yet).
std::optional<bool> StageUnlocked(const std::optional<std::vector<Unlock>>& unlock,
                                  const std::string& subcatid);

// The stage menu of the "Level" screen: one pager page per sub-category of the opened main
// category, the stage lists the climb reads (LevelManuManagmentStatics, class-wide), and
// every frame the selected stage's prizes, fee, unlock price and lock state. Entering and
// unlocking are the run-long StageEntry's (the shell's StageMenu), so that they stay
// reachable from "GamePlay". A newer sub-category list (another main category opened on
// the same screen) rebuilds the lists and pages.
//
// Views: texts UpToWinCoins_txt, UpToWinDimond_txt, CityName_txt, PlayBtn_txt,
// UnlockBtn_txt; buttons PlayBtn_btn, Unlock_btn and, when present, FreePlay_btn; the lock
// overlay LockStage; the pager content City_Contain and the page template City_Bg.
//
// Design parameters: "CityBg" (the stage pictures, asset paths, in stage order; used again
// from the first when there are more stages), "pager" (the stage pager's scroll view,
// default the parent of City_Contain), "CityDots" (the view that takes one dot per stage
// from the template "City_Dot"; optional).
class LevelManuManagment : public Behaviour {
  public:
    LevelManuManagment(World& world, View* host, const nlohmann::json& params);
    ~LevelManuManagment() override;

    static LevelManuManagment* inst(World& world);

    std::vector<platform::Image> CityBg;

    // Builds the stage lists and the pages from the current sub-category list.
    void AddData();
    void Play_btn(bool isinterShow);
    void Free_Play();
    void Unlock_btnPress();
    // Writes the selected stage's texts and lock views (every frame while shown).
    void ShowStage();

    void bind() override;
    void awake() override;
    void start() override;
    void update() override;

  private:
    void BuildLists();
    void BuildPages();
    Co Rebuild();
    void ShowLock(bool unlocked);

    View* UpToWinCoins_txt = nullptr;
    View* UpToWinDimond_txt = nullptr;
    View* CityName_txt = nullptr;
    View* PlayBtn_txt = nullptr;
    View* UnlockBtn_txt = nullptr;
    View* PlayBtn_btn = nullptr;
    View* Unlock_btn = nullptr;
    View* LockStage = nullptr;
    View* City_Contain = nullptr;
    View* pager_ = nullptr;
    View* dots_ = nullptr;
    int builtGeneration_ = -1;
    bool rebuilding_ = false;
};

}  // namespace kw
