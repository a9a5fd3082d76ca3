#include "game/menu/SelectSubCat.hpp"

#include <string>

#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/Screen.hpp"
#include "game/engine/View.hpp"
#include "game/engine/World.hpp"
#include "game/menu/OfflineStage.hpp"
#include "game/menu/SubCategory.hpp"
#include "game/model/OfflineRecords.hpp"
#include "game/model/OfflineWallet.hpp"
#include "game/model/StageData.hpp"
#include "game/shell/UiManager.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(SelectSubCat);

namespace {

const SubCat* PageOnShow(World& world, int& page) {
    page = world.shared<ScrollSnapRectStatics>()._currentPage;
    auto* subcats = SubCategory::instance(world);
    if (!subcats || page < 0 || page >= static_cast<int>(subcats->sub_cat.size())) return nullptr;
    return &subcats->sub_cat[static_cast<std::size_t>(page)];
}

}  // namespace

SelectSubCat::SelectSubCat(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params) {}

bool SelectSubCat::IsLocked(World& world, int page) {
    return world.settings().getString(CityLockKey(page), "") == "true";
}

void SelectSubCat::bind() {
    Win_Coin = &screen().text("Win_Coin");
    Win_Diamond = &screen().text("Win_Diamond");
    CityName = &screen().text("CityName");
    PlayBtntxt = &screen().text("PlayBtntxt");
    UnlockBtntxt = &screen().text("UnlockBtntxt");
    PlayBtn = &screen().button("PlayBtn");
    UnlockBtn = &screen().button("UnlockBtn");
    LevelLock = &screen().view("LevelLock");
    LevelDetails = &screen().view("LevelDetails");
    UnlockBtn->onClick.add([this] { UnLockCategory(); });
    PlayBtn->onClick.add([this] { OfflineStage::Ensure(world()).Play_btn(false); });
}

void SelectSubCat::update() {
    int page = 0;
    const SubCat* category = PageOnShow(world(), page);
    if (!category) return;
    Win_Coin->setText(std::to_string(category->coinswin));
    Win_Diamond->setText(std::to_string(category->diamondswin));
    CityName->setText(category->name);
    PlayBtntxt->setText(std::to_string(category->entryfees));
    UnlockBtntxt->setText(std::to_string(category->unlockprice));
    const bool locked = IsLocked(world(), page);
    UnlockBtn->setActive(locked);
    LevelLock->setActive(locked);
    PlayBtn->setActive(!locked);
    LevelDetails->setActive(!locked);
}

void SelectSubCat::UnLockCategory() {
    int page = 0;
    const SubCat* category = PageOnShow(world(), page);
    if (!category) return;
    auto& settings = world().settings();
    if (!offline::Spend(world(), category->unlockprice)) {
        auto* ui = UiManager::inst(world());
        if (ui && ui->Ads_Coins_Panel)
            ui->Ads_Coins_Panel->setActive(true);
        else
            world().log().write("Off Level: this screen has no Ads_Coins_Panel");
        return;
    }
    settings.setString(CityLockKey(page), "false");
}

}  // namespace kw
