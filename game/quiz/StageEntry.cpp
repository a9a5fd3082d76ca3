#include "game/quiz/StageEntry.hpp"

#include <memory>
#include <string>

#include "game/engine/View.hpp"
#include "game/engine/World.hpp"
#include "game/model/MainManuManagamentStatics.hpp"
#include "game/model/PlayerRecord.hpp"
#include "game/model/StageData.hpp"
#include "game/net/ServerController.hpp"
#include "game/shell/UiManager.hpp"

namespace kw {

namespace {

struct StageEntryHolder {
    std::unique_ptr<StageEntry> entry;
};

}  // namespace

StageEntry::StageEntry(World& world) : world_(world) {}

// It lives as long as its World (in the World's class-wide state, which ends after the
// instance registry), so it never unregisters itself.
StageEntry::~StageEntry() = default;

StageEntry& StageEntry::Ensure(World& world) {
    auto& holder = world.shared<StageEntryHolder>();
    if (!holder.entry) holder.entry = std::make_unique<StageEntry>(world);
    if (!world.instance<StageMenu>()) world.setInstance<StageMenu>(holder.entry.get());
    return *holder.entry;
}

int StageEntry::SelectedEntryFee() const {
    const auto& fees = world_.shared<LevelManuManagmentStatics>().EntryValues;
    return ValueAt(fees, world_.shared<ScrollSnapRectStatics>()._currentPage);
}

void StageEntry::ShowCoinsOffer() {
    auto* ui = UiManager::inst(world_);
    if (ui && ui->Ads_Coins_Panel)
        ui->Ads_Coins_Panel->setActive(true);
    else
        world_.log().write("Level Manu: this screen has no Ads_Coins_Panel");
}

void StageEntry::Play_btn(bool isinterShow) {
    auto* ads = world_.instance<AdService>();
    if (isinterShow) {
        auto* interstitials = world_.instance<InterstitialAds>();
        if (ads && interstitials && interstitials->IntertitialLoded()) ads->OnShowInterstitial();
    }
    const int page = world_.shared<ScrollSnapRectStatics>()._currentPage;
    const auto& fees = world_.shared<LevelManuManagmentStatics>().EntryValues;
    const auto& stages = world_.shared<MainManuManagamentStatics>().rootObject.data.subcat;
    if (page < 0 || page >= static_cast<int>(fees.size()) ||
        page >= static_cast<int>(stages.size())) {
        world_.log().write("Level Manu: no stage on page " + std::to_string(page));
        return;
    }
    auto& record = world_.shared<SpaceScreenStatics>();
    const int fee = fees[static_cast<std::size_t>(page)];
    if (record.CoinsCounter < fee || record.CoinsCounter <= 0) {
        ShowCoinsOffer();
        return;
    }
    const Subcat& stage = stages[static_cast<std::size_t>(page)];
    if (ads) ads->OnHideBannerAds();
    record.CoinsCounter -= fee;
    world_.loadScreen("GamePlay");
    if (auto* server = ServerController::inst(world_))
        server->OnQuetionBankRequest(stage.subcatid, stage.qtype, fee, record.ltype);
}

void StageEntry::Unlock_btnPress() {
    const int page = world_.shared<ScrollSnapRectStatics>()._currentPage;
    const auto& stages = world_.shared<MainManuManagamentStatics>().rootObject.data.subcat;
    if (page < 0 || page >= static_cast<int>(stages.size())) {
        world_.log().write("Level Manu: no stage on page " + std::to_string(page));
        return;
    }
    const Subcat& stage = stages[static_cast<std::size_t>(page)];
    auto& record = world_.shared<SpaceScreenStatics>();
    const int price = stage.unlockprice;
    if (record.CoinsCounter >= price && record.CoinsCounter > 0) {
        record.CoinsCounter -= price;
        if (auto* server = ServerController::inst(world_))
            server->OnCategoryunlockRequest(stage.subcatid, price, "UnlockCat");
    } else {
        ShowCoinsOffer();
    }
}

void StageEntry::Free_Play() {
    if (auto* ads = world_.instance<AdService>()) ads->OnShowRewardAds("Free_Play");
}

}  // namespace kw
