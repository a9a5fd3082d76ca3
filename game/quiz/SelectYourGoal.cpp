#include "game/quiz/SelectYourGoal.hpp"

#include <string>

#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/Screen.hpp"
#include "game/engine/View.hpp"
#include "game/engine/World.hpp"
#include "game/model/StageData.hpp"
#include "game/quiz/WinCash.hpp"
#include "game/shell/ShellTargets.hpp"
#include "game/shell/UiManager.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(SelectYourGoal);

namespace {

constexpr const char* kHandClip = "Hand_SelectGoal";

View* part(Screen& screen, View& row, const char* name) {
    View* v = row.find(name);
    if (!v) throw MissingView(screen.name(), row.name() + "/" + name);
    return v;
}

void show(View* v, bool on) {
    if (v) v->setActive(on);
}

}  // namespace

SelectYourGoal::SelectYourGoal(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params) {
    world.setInstance<SelectYourGoal>(this);
    world.setInstance<GoalSelection>(this);
}

SelectYourGoal::~SelectYourGoal() {
    world().clearInstance<SelectYourGoal>(this);
    world().clearInstance<GoalSelection>(this);
}

SelectYourGoal* SelectYourGoal::inst(World& world) {
    return world.instance<SelectYourGoal>();
}

SelectYourGoalStatics& SelectYourGoal::Statics(World& world) {
    return world.shared<SelectYourGoalStatics>();
}

void SelectYourGoal::bind() {
    // The step rows: the views named by the "Packages" prefix and their number from 0.
    const std::string prefix = params().value("Packages", "Goal_Packge_");
    rows_.clear();
    for (View* child = screen().find(prefix + "0"); child;
         child = screen().find(prefix + std::to_string(rows_.size()))) {
        Row r;
        r.button = child;
        r.Reached = part(screen(), *child, "Reached");
        r.Position = part(screen(), *child, "Position");
        r.Chosen = part(screen(), *child, "Chosen");
        r.Prize_txt = part(screen(), *child, "Prize_txt");
        r.Diamond = part(screen(), *child, "Diamond");
        const int number = static_cast<int>(rows_.size()) + 1;
        child->onClick.add([this, number] { Select(number); });
        rows_.push_back(r);
    }
    if (rows_.empty())
        throw MissingView(screen().name(), prefix + "0", "the goal panel has no rows");
    TapToContinue = &screen().button("TapToContinue");
    Hand = &screen().image("Hand");
    TapToContinue->onClick.add([this] {
        NextStep();
        host()->setActive(false);
    });
}

void SelectYourGoal::onEnable() {
    if (auto* audio = world().instance<AudioService>()) audio->M_Play("mainmanu_bg");
    TapToContinue->setActive(false);
}

void SelectYourGoal::start() {
    if (const LevelQuestionValue* stage = SelectedStageValues(world())) {
        for (std::size_t i = 0; i < stage->Q_value.size() && i < rows_.size(); ++i) {
            rows_[i].Prize_txt->setText(std::to_string(stage->Q_value[i]));
            rows_[i].Diamond->setActive(ValueAt(stage->D_value, static_cast<int>(i)) == 1);
        }
    }
    handTask_ = invoke(2.0, [this] {
        handTask_ = 0;
        Hand->setActive(true);
        Hand->play(kHandClip);
    });
}

void SelectYourGoal::onDisable() {
    // Only when the panel itself was closed, not when its screen goes.
    if (host()->activeSelf()) return;
    auto* ui = UiManager::inst(world());
    if (ui && ui->dhanalay_Panel) ui->dhanalay_Panel->setActive(true);
}

void SelectYourGoal::cancelHand() {
    if (handTask_) stopTask(handTask_);
    handTask_ = 0;
}

SelectYourGoal::Row* SelectYourGoal::row(int i) {
    if (i < 0 || i >= static_cast<int>(rows_.size())) return nullptr;
    return &rows_[static_cast<std::size_t>(i)];
}

void SelectYourGoal::Select(int No) {
    cancelHand();
    Hand->play(kHandClip);
    Hand->setActive(false);
    if (No < 2) return;
    world().log().write("Select " + std::to_string(No) + " Packge");
    for (std::size_t i = 2; i < rows_.size(); ++i) rows_[i].Chosen->setActive(false);
    if (rows_.size() > 2) {
        Statics(world()).SecondGoal = No;
        TapToContinue->setActive(true);
    }
    if (Row* chosen = row(No - 1)) chosen->Chosen->setActive(true);
}

int SelectYourGoal::SecondGoal() const {
    return world().shared<SelectYourGoalStatics>().SecondGoal;
}

void SelectYourGoal::DrapDown(int frome, int to) {
    if (dropTask_) stopTask(dropTask_);
    dropTask_ = startCoroutine(DropDown(frome, to));
}

Co SelectYourGoal::DropDown(int frome, int to) {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        rows_[i].button->setInteractable(false);
        if (static_cast<int>(i) <= frome) rows_[i].Reached->setActive(true);
    }
    if (Row* start = row(frome)) start->Position->setActive(true);
    co_await Wait{2.0};
    for (int i = frome; i >= to; --i) {
        if (Row* above = row(i + 1)) show(above->Position, false);
        if (Row* step = row(i)) {
            step->Reached->setActive(false);
            step->Position->setActive(true);
        }
        co_await Wait{0.1};
    }
    co_await Wait{1.0};
    dropTask_ = 0;
    WinCash::ShowPayout(world(), to);
}

void SelectYourGoal::NextStep() {
    cancelHand();
    if (auto* audio = world().instance<AudioService>()) audio->S_Play("swipe");
}

void SelectYourGoal::ShowInterAds() {
    auto* interstitials = world().instance<InterstitialAds>();
    auto* ads = world().instance<AdService>();
    if (interstitials && ads && interstitials->IntertitialLoded()) ads->OnShowInterstitial();
}

}  // namespace kw
