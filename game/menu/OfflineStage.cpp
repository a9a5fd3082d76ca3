#include "game/menu/OfflineStage.hpp"

#include <algorithm>
#include <memory>
#include <string>

#include "game/engine/View.hpp"
#include "game/engine/World.hpp"
#include "game/model/OfflineWallet.hpp"
#include "game/model/Question.hpp"
#include "game/model/StageData.hpp"
#include "game/shell/UiManager.hpp"

namespace kw {

namespace {

constexpr std::size_t kClimbQuestions = 15;
constexpr int kPoolDraws = 499;  // questions 0 to 498 of the pool, as the offline screen draws

struct OfflineStageHolder {
    std::unique_ptr<OfflineStage> entry;
};

}  // namespace

OfflineStage::OfflineStage(World& world) : world_(world) {}

// It lives as long as its World (in the World's class-wide state), so it never unregisters.
OfflineStage::~OfflineStage() = default;

OfflineStage& OfflineStage::Ensure(World& world) {
    auto& holder = world.shared<OfflineStageHolder>();
    if (!holder.entry) holder.entry = std::make_unique<OfflineStage>(world);
    world.setInstance<StageMenu>(holder.entry.get());
    return *holder.entry;
}

void OfflineStage::Load(std::vector<SubCat> stages, std::vector<QueList> pool) {
    stages_ = std::move(stages);
    pool_ = std::move(pool);
}

int OfflineStage::SelectedEntryFee() const {
    const int page = world_.shared<ScrollSnapRectStatics>()._currentPage;
    if (page < 0 || page >= static_cast<int>(stages_.size())) return 0;
    return stages_[static_cast<std::size_t>(page)].entryfees;
}

void OfflineStage::redraw(SubCat& stage) {
    if (pool_.empty()) return;
    const int drawn = std::min(kPoolDraws, static_cast<int>(pool_.size()));
    if (stage.Que_List.size() < kClimbQuestions) stage.Que_List.resize(kClimbQuestions);
    for (std::size_t k = 0; k < kClimbQuestions; ++k)
        stage.Que_List[k] = pool_[static_cast<std::size_t>(world_.random().range(0, drawn))];
}

void OfflineStage::Play_btn(bool isinterShow) {
    auto* ads = world_.instance<AdService>();
    if (isinterShow) {
        auto* interstitials = world_.instance<InterstitialAds>();
        if (ads && interstitials && interstitials->IntertitialLoded()) ads->OnShowInterstitial();
    }
    const int page = world_.shared<ScrollSnapRectStatics>()._currentPage;
    if (page < 0 || page >= static_cast<int>(stages_.size())) {
        world_.log().write("Off Level: no sub-category on page " + std::to_string(page));
        return;
    }
    SubCat& stage = stages_[static_cast<std::size_t>(page)];
    if (stage.Que_List.size() < kClimbQuestions) {
        world_.log().write("Off Level: the sub-category " + stage.name + " has too few questions");
        return;
    }
    if (!offline::Spend(world_, stage.entryfees)) {
        auto* ui = UiManager::inst(world_);
        if (ui && ui->Ads_Coins_Panel)
            ui->Ads_Coins_Panel->setActive(true);
        else
            world_.log().write("Off Level: this screen has no Ads_Coins_Panel");
        return;
    }
    if (ads) ads->OnHideBannerAds();

    // The climb reads the stage lists by page, as it does online.
    auto& lists = world_.shared<LevelManuManagmentStatics>();
    lists.EntryValues.clear();
    lists.CityName.clear();
    lists.LevelQValueList.clear();
    lists.StagePic.clear();
    for (const SubCat& s : stages_) {
        lists.EntryValues.push_back(s.entryfees);
        lists.CityName.push_back(s.name);
        lists.LevelQValueList.push_back({s.coinlist, s.diamondlist, s.explist});
        lists.StagePic.push_back("");
    }
    lists.dataCount = static_cast<int>(stages_.size());
    lists.CurrentExp = 0;

    auto& bank = world_.shared<QuestionManagerStatics>().questionbank;
    bank.assign(stage.Que_List.begin(),
                stage.Que_List.begin() + static_cast<std::ptrdiff_t>(kClimbQuestions));
    for (Questionbank& q : bank) q.type = "text";
    world_.log().write("Offline climb: " + stage.name + ", entry fee " +
                       std::to_string(stage.entryfees));
    redraw(stage);
    world_.loadScreen("GamePlay");
}

}  // namespace kw
