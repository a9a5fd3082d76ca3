#pragma once
#include <nlohmann/json.hpp>
#include <vector>

#include "game/engine/Behaviour.hpp"
#include "game/model/OfflineRecords.hpp"

namespace kw {

// The offline sub-categories of the "Off_Level" screen (on "SubcatObj", shown once the
// question pool is in): read from the shipped resource when it starts, each of their first
// 15 question slots filled with a question drawn at random from the pool (afresh on every
// visit), one pager page (template "SubCat_Page" in "SubCat_Contain") and, when the screen
// has "SubCat_Dots", one dot (template "SubCat_Dot") per sub-category; then the level menu
// ("LevelMenu") is shown. The sub-categories and the pool then go to the offline climb's
// entry (OfflineStage), which the play button starts.
//
// Sub-categories with an unlock price start locked: the first visit stores "true" under the
// lock key of each such page that has no lock state yet.
class SubCategory : public Behaviour {
  public:
    static constexpr const char* kSubCatPath = "englishque/SubCat.json";
    static constexpr const char* kHindiSubCatPath = "englishque/SubCat_hi.json";
    // The sub-categories of the player's language: the Hindi twin in Hindi.
    static const char* SubCatPath(World& world);
    static constexpr int kSlots = 15;      // question slots filled per sub-category
    static constexpr int kPoolSize = 499;  // questions 0 to 498 of the pool are drawn

    SubCategory(World& world, View* host, const nlohmann::json& params);
    ~SubCategory() override;

    static SubCategory* instance(World& world);

    std::vector<SubCat> sub_cat;

    void bind() override;
    void start() override;

  private:
    void Fill();
    View* LevelMenu = nullptr;
    View* SubCat_Contain = nullptr;
    View* SubCat_Dots = nullptr;
};

}  // namespace kw
