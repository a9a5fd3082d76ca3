#include "game/quiz/ReviveGame.hpp"

#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/Screen.hpp"
#include "game/engine/View.hpp"
#include "game/engine/World.hpp"
#include "game/model/Rewards.hpp"
#include "game/shell/AbbrevationUtility.hpp"
#include "game/shell/ShellTargets.hpp"
#include "game/shell/UiManager.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(ReviveGame);

ReviveGame::ReviveGame(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params) {
    ReviveTime = params.value("ReviveTime", 5);
    world.setInstance<ReviveGame>(this);
}

ReviveGame::~ReviveGame() = default;

ReviveGame* ReviveGame::inst(World& world) {
    return world.instance<ReviveGame>();
}

void ReviveGame::bind() {
    Screen& s = screen();
    slider = &s.slider("Revive_slider");
    NoThanks_btn = &s.button("NoThanks_btn");
    Revive_btn = &s.button("Revive_btn");
    NoThanks_btn->onClick.add([this] { NoThanks(); });
    Revive_btn->onClick.add([this] { ShowAds(); });
}

void ReviveGame::onEnable() {
    waitingForVideo_ = false;
    slider->setRange(0, static_cast<float>(ReviveTime));
    slider->setValue(static_cast<float>(ReviveTime));
    timer = ReviveTime;
    NoThanks_btn->setActive(false);
    if (View* replay = screen().find("Replay_btn_txt")) {
        const auto* stages = world().instance<StageMenu>();
        replay->setText(
            AbbrevationUtility::AbbreviateNumber(stages ? stages->SelectedEntryFee() : 0));
    }
}

void ReviveGame::onDisable() {
    waitingForVideo_ = false;
}

void ReviveGame::update() {
    if (waitingForVideo_) return;  // the countdown waits for the video
    timer -= world().deltaTime();
    slider->setValue(static_cast<float>(timer));
    if (timer > 0) {
        NoThanks_btn->setActive(timer <= ReviveTime / 2);
        return;
    }
    end();
}

void ReviveGame::ShowAds() {
    auto* admob = world().instance<RewardedVideos>();
    auto* ads = world().instance<AdService>();
    if (!admob || !ads || !admob->IsLoaded()) return;  // no video: the offer stays as it is
    waitingForVideo_ = true;
    ads->OnShowRewardAds(rewardkeys::ReviveGame);
}

void ReviveGame::VideoClosedUnpaid() {
    waitingForVideo_ = false;
}

void ReviveGame::NoThanks() {
    end();
}

void ReviveGame::SliderValueChange() {
    slider->setValue(slider->value() - 1);
}

void ReviveGame::end() {
    if (auto* shell = UiManager::inst(world())) shell->FinalGameOverManage();
    host()->setActive(false);
}

}  // namespace kw
