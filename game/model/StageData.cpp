#include "game/model/StageData.hpp"

#include "game/engine/World.hpp"

namespace kw {

const LevelQuestionValue* SelectedStageValues(World& world) {
    const auto& stages = world.shared<LevelManuManagmentStatics>().LevelQValueList;
    const int page = world.shared<ScrollSnapRectStatics>()._currentPage;
    if (page < 0 || page >= static_cast<int>(stages.size())) return nullptr;
    return &stages[static_cast<std::size_t>(page)];
}

std::string SelectedStagePic(World& world) {
    const auto& pics = world.shared<LevelManuManagmentStatics>().StagePic;
    const int page = world.shared<ScrollSnapRectStatics>()._currentPage;
    if (page < 0 || page >= static_cast<int>(pics.size())) return "";
    return pics[static_cast<std::size_t>(page)];
}

int ValueAt(const std::vector<int>& list, int index, int fallback) {
    if (index < 0 || index >= static_cast<int>(list.size())) return fallback;
    return list[static_cast<std::size_t>(index)];
}

}  // namespace kw
