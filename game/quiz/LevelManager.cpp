#include "game/quiz/LevelManager.hpp"

#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/Screen.hpp"
#include "game/engine/View.hpp"
#include "game/engine/World.hpp"
#include "game/shell/ShellTargets.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(LevelManager);

LevelManager::LevelManager(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params) {
    world.setInstance<LevelManager>(this);
    world.setInstance<StagePanels>(this);
}

LevelManager::~LevelManager() {
    world().clearInstance<StagePanels>(this);
    world().clearInstance<LevelManager>(this);
}

LevelManager* LevelManager::inst(World& world) {
    return world.instance<LevelManager>();
}

void LevelManager::bind() {
    LevelMenu = &screen().view("LevelMenu");
    MainCatPanel = &screen().view("MainCatPanel");
    QuizSubCatPanel = &screen().view("QuizSubCatPanel");
    if (View* bar = screen().find("scrollbar"); bar && bar->kind() == ViewKind::Slider)
        scrollbar = bar;
    if (View* back = screen().find("LevelBack_btn"))
        back->onClick.add([this] { OnCloseQuestionQuiz(); });
    if (View* logo = screen().find("LogoQuiz_btn")) logo->onClick.add([this] { OpenLogoQuiz(); });
    if (View* down = screen().find("DownArrow_btn")) down->onClick.add([this] { DownAerrow(); });
}

void LevelManager::start() {
    if (scrollbar) scrollbar->setValue(1);
    if (auto* ads = world().instance<BannerAds>()) ads->OnShowBannerAds();
}

void LevelManager::OnOpenQuestionQuiz() {
    LevelMenu->setActive(true);
    QuizSubCatPanel->setActive(true);
    MainCatPanel->setActive(false);
}

void LevelManager::OnCloseQuestionQuiz() {
    auto* interstitials = world().instance<InterstitialAds>();
    auto* ads = world().instance<AdService>();
    if (interstitials && ads && interstitials->IntertitialLoded()) ads->OnShowInterstitial();
    LevelMenu->setActive(false);
    QuizSubCatPanel->setActive(false);
    MainCatPanel->setActive(true);
}

void LevelManager::OpenLogoQuiz() {
    world().loadScreen("LogoQuiz");
}

void LevelManager::DownAerrow() {
    dowunflag = true;
}

}  // namespace kw
