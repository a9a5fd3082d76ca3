#pragma once
#include <vector>

#include "game/model/CatalogueRecords.hpp"
#include "game/model/MenuRecords.hpp"

namespace kw {

// The catalogue part of the general answer record: the sub-categories of the main
// category opened last.
struct CatalogueData {
    std::vector<Subcat> subcat;
};
struct CatalogueRoot {
    CatalogueData data;
};

// The lists the main menu controller (MainManuManagament) holds for later screens. They
// are class-wide (`world.shared<MainManuManagamentStatics>()`) because the server's
// answers fill them while "MainManu" is no longer shown and the climb reads them on
// "GamePlay".
struct MainManuManagamentStatics {
    // The main categories of the last "reqMainCategoryList" answer; entry 0 is the daily
    // quiz entry.
    std::vector<MainCatList> mainCatLists;
    // rootObject.data.subcat: the stages of the main category opened last.
    CatalogueRoot rootObject;
    // Counts the sub-category lists received, so that a stage menu built from an
    // earlier list can tell that it is out of date.
    int subcatGeneration = 0;
    // The leaderboard rows and the partner games (the main menu's; filled by their answers).
    std::vector<LeaderBoard> leaderBoard;
    std::vector<Banner> games;
    std::vector<Banner> banner;
};

}  // namespace kw
