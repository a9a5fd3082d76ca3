#pragma once
#include <string>
#include <vector>

namespace kw {

class World;

// The per-step lists of one stage, indexed by ladder step (step 0 is the first question).
struct LevelQuestionValue {
    std::vector<int> Q_value;  // coin prize of each step
    std::vector<int> D_value;  // diamond mark of each step: 1 carries one diamond
    std::vector<int> E_value;  // experience of each step
};

// The class-wide fields of the stage menu (LevelManuManagment), filled when the menu
// builds its stages and read through the whole climb, also on "GamePlay".
struct LevelManuManagmentStatics {
    int CurrentExp = 0;  // experience gathered in the current climb; cleared by the payout
    std::vector<int> EntryValues;
    std::vector<std::string> CityName;
    std::vector<LevelQuestionValue> LevelQValueList;
    int dataCount = 0;
    std::vector<std::string> StagePic;  // the picture address (`pic`) of each stage
};

// The class-wide field of the stage pager: the selected stage of the climb in progress.
struct ScrollSnapRectStatics {
    int _currentPage = 0;
};

// The prize lists of the selected stage, or nullptr when the page has none.
const LevelQuestionValue* SelectedStageValues(World& world);
// The background picture address of the selected stage ("" when it has none).
std::string SelectedStagePic(World& world);
// list[index], or `fallback` when the index is outside the list.
int ValueAt(const std::vector<int>& list, int index, int fallback = 0);

}  // namespace kw
