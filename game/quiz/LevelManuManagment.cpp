#include "game/quiz/LevelManuManagment.hpp"

#include <algorithm>
#include <exception>

#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/Screen.hpp"
#include "game/engine/View.hpp"
#include "game/engine/World.hpp"
#include "game/model/MainManuManagamentStatics.hpp"
#include "game/model/PlayerRecord.hpp"
#include "game/model/StageData.hpp"
#include "game/quiz/ScrollSnapRect.hpp"
#include "game/quiz/StageEntry.hpp"
#include "game/shell/AbbrevationUtility.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(LevelManuManagment);

std::optional<bool> StageUnlocked(const std::optional<std::vector<Unlock>>& unlock,
                                  const std::string& subcatid) {
    if (subcatid.empty() || !unlock || unlock->empty()) return std::nullopt;
    const auto it = std::find_if(unlock->begin(), unlock->end(),
                                 [&](const Unlock& u) { return u.catid == subcatid; });
    return it != unlock->end() && it->flag;
}

LevelManuManagment::LevelManuManagment(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params) {
    world.setInstance<LevelManuManagment>(this);
    if (auto it = params.find("CityBg"); it != params.end() && it->is_array())
        for (const auto& path : *it)
            if (path.is_string()) CityBg.push_back({"asset:" + path.get<std::string>()});
}

LevelManuManagment::~LevelManuManagment() {
    world().clearInstance<LevelManuManagment>(this);
}

LevelManuManagment* LevelManuManagment::inst(World& world) {
    return world.instance<LevelManuManagment>();
}

void LevelManuManagment::bind() {
    UpToWinCoins_txt = &screen().text("UpToWinCoins_txt");
    UpToWinDimond_txt = &screen().text("UpToWinDimond_txt");
    CityName_txt = &screen().text("CityName_txt");
    PlayBtn_txt = &screen().text("PlayBtn_txt");
    UnlockBtn_txt = &screen().text("UnlockBtn_txt");
    PlayBtn_btn = &screen().button("PlayBtn_btn");
    Unlock_btn = &screen().button("Unlock_btn");
    LockStage = &screen().view("LockStage");
    City_Contain = &screen().view("City_Contain");
    if (!screen().hasTemplate("City_Bg"))
        throw MissingView(screen().name(), "City_Bg", "no such template");
    const std::string pager = params().value("pager", "");
    pager_ = pager.empty() ? City_Contain->parent() : &screen().scroll(pager);
    const std::string dots = params().value("CityDots", "");
    dots_ = dots.empty() ? nullptr : &screen().view(dots);
    if (dots_ && !screen().hasTemplate("City_Dot"))
        throw MissingView(screen().name(), "City_Dot", "no such template");

    PlayBtn_btn->onClick.add([this] { Play_btn(true); });
    Unlock_btn->onClick.add([this] { Unlock_btnPress(); });
    if (View* free = screen().find("FreePlay_btn")) free->onClick.add([this] { Free_Play(); });
}

void LevelManuManagment::awake() {
    StageEntry::Ensure(world());
}

void LevelManuManagment::start() {
    AddData();
}

void LevelManuManagment::AddData() {
    BuildLists();
    BuildPages();
}

void LevelManuManagment::BuildLists() {
    world().settings().setString("0StageLock", "No");
    const auto& menu = world().shared<MainManuManagamentStatics>();
    const auto& stages = menu.rootObject.data.subcat;
    builtGeneration_ = menu.subcatGeneration;
    auto& lists = world().shared<LevelManuManagmentStatics>();
    lists.EntryValues.clear();
    lists.CityName.clear();
    lists.LevelQValueList.clear();
    lists.StagePic.clear();
    lists.dataCount = static_cast<int>(stages.size());
    for (const Subcat& s : stages) {
        lists.EntryValues.push_back(s.entryfees);
        lists.CityName.push_back(s.name);
        lists.LevelQValueList.push_back({s.coinlist, s.diamondlist, s.explist});
        lists.StagePic.push_back(s.pic);
    }
}

void LevelManuManagment::BuildPages() {
    const int count = world().shared<LevelManuManagmentStatics>().dataCount;
    for (int i = 0; i < count; ++i) {
        View& page = screen().instantiate("City_Bg", *City_Contain);
        if (!CityBg.empty()) page.setImage(CityBg[static_cast<std::size_t>(i) % CityBg.size()]);
        if (dots_) screen().instantiate("City_Dot", *dots_);
    }
}

// The pages of the old list leave at the end of this frame; the new ones are made on the
// next, so that the pager counts only them.
Co LevelManuManagment::Rebuild() {
    rebuilding_ = true;
    for (const auto& page : City_Contain->children()) screen().destroy(*page);
    if (dots_)
        for (const auto& dot : dots_->children()) screen().destroy(*dot);
    BuildLists();
    co_await NextFrame{};
    BuildPages();
    if (pager_)
        if (auto* pager = ScrollSnapRect::On(*pager_); pager && pager->started()) pager->Relayout();
    rebuilding_ = false;
}

void LevelManuManagment::update() {
    if (rebuilding_) return;
    if (builtGeneration_ != world().shared<MainManuManagamentStatics>().subcatGeneration) {
        startCoroutine(Rebuild());
        return;
    }
    ShowStage();
}

void LevelManuManagment::ShowLock(bool unlocked) {
    LockStage->setActive(!unlocked);
    PlayBtn_btn->setActive(unlocked);
    Unlock_btn->setActive(!unlocked);
}

void LevelManuManagment::ShowStage() {
    try {
        const int page = world().shared<ScrollSnapRectStatics>()._currentPage;
        const auto& stages = world().shared<MainManuManagamentStatics>().rootObject.data.subcat;
        const auto& lists = world().shared<LevelManuManagmentStatics>();
        const Subcat& stage = stages.at(static_cast<std::size_t>(page));
        UpToWinCoins_txt->setText(AbbrevationUtility::AbbreviateNumber(stage.coinswin));
        UpToWinDimond_txt->setText(AbbrevationUtility::AbbreviateNumber(stage.diamondswin));
        PlayBtn_txt->setText(AbbrevationUtility::AbbreviateNumber(
            lists.EntryValues.at(static_cast<std::size_t>(page))));
        UnlockBtn_txt->setText(AbbrevationUtility::AbbreviateNumber(stage.unlockprice));
        if (!lists.CityName.empty())
            CityName_txt->setText(lists.CityName.at(static_cast<std::size_t>(page)));
        const auto unlocked =
            StageUnlocked(world().shared<SpaceScreenStatics>().unlock, stage.subcatid);
        if (unlocked) ShowLock(*unlocked);
    } catch (const std::exception& e) {
        // Tried again on the next frame.
        world().log().write(std::string("Level Manu") + e.what());
    }
}

void LevelManuManagment::Play_btn(bool isinterShow) {
    StageEntry::Ensure(world()).Play_btn(isinterShow);
}

void LevelManuManagment::Free_Play() {
    StageEntry::Ensure(world()).Free_Play();
}

void LevelManuManagment::Unlock_btnPress() {
    StageEntry::Ensure(world()).Unlock_btnPress();
}

}  // namespace kw
