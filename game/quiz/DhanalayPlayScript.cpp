#include "game/quiz/DhanalayPlayScript.hpp"

#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/Screen.hpp"
#include "game/engine/View.hpp"
#include "game/engine/World.hpp"
#include "game/model/Language.hpp"
#include "game/model/StageData.hpp"
#include "game/quiz/ManageQue.hpp"
#include "game/shell/HindiLabel.hpp"
#include "game/shell/ShellTargets.hpp"
#include "game/shell/UiManager.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(DhanalayPlayScript);

namespace {
constexpr double kMarkDelay = 0.5;
constexpr int kTopStep = 13;

View& part(Screen& s, View& row, const char* name) {
    View* v = row.find(name);
    if (!v) throw MissingView(s.name(), row.name() + "/" + name);
    return *v;
}
}  // namespace

DhanalayPlayScript::DhanalayPlayScript(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params) {}

void DhanalayPlayScript::bind() {
    Screen& s = screen();
    Packages.clear();
    for (int i = 0; i < kSteps; ++i) {
        View& row = s.view("Packge_" + std::to_string(i));
        Packages.push_back({&row, &part(s, row, "Pending"), &part(s, row, "Cleared"),
                            &part(s, row, "Goal"), &part(s, row, "Highlight"),
                            &part(s, row, "Prize_txt"), &part(s, row, "Diamond")});
    }
    Header_txt = &s.text("Header_txt");
    Quit_Btn = &s.button("Quit_Btn");
    QuitBtnText = &s.text("QuitBtnText");
    timer = &s.view("timer");
    Quit_Btn->onClick.add([this] {
        host()->setActive(false);
        if (auto* round = ManageQue::Instance(world())) round->QuitBtn_press();
    });
    s.button("Continue_btn").onClick.add([this] {
        host()->setActive(false);
        NextStep();
    });
}

int DhanalayPlayScript::secondGoal() const {
    const auto* goals = world().instance<GoalSelection>();
    return goals ? goals->SecondGoal() : 0;
}

void DhanalayPlayScript::start() {
    const int goal = secondGoal();
    Packages[1].goal->setActive(true);
    if (goal - 1 >= 0 && goal - 1 < kSteps)
        Packages[static_cast<std::size_t>(goal - 1)].goal->setActive(true);
    const auto* values = SelectedStageValues(world());
    if (!values) return;
    for (int i = 0; i < static_cast<int>(values->Q_value.size()) && i < kSteps; ++i) {
        const Row& r = Packages[static_cast<std::size_t>(i)];
        r.prize->setText(std::to_string(values->Q_value[static_cast<std::size_t>(i)]));
        r.diamond->setActive(ValueAt(values->D_value, i) == 1);
    }
    Header_txt->setText(std::to_string(ValueAt(values->Q_value, kTopStep)));
}

void DhanalayPlayScript::onEnable() {
    invoke(kMarkDelay, [this] { SetUpList(); });
}

void DhanalayPlayScript::SetUpList() {
    auto* round = ManageQue::Instance(world());
    if (!round) return;
    const int step = round->Step();
    for (int a = 0; a < kSteps; ++a) {
        const Row& r = Packages[static_cast<std::size_t>(a)];
        if (a == step) {
            r.row->play("Packge_Active");
        } else if (a == step - 1) {
            r.row->play("Cear_q");
            r.cleared->setActive(true);
        } else if (a < step - 1) {
            r.row->stopClip();
            r.pending->setActive(false);
            r.cleared->setActive(true);
            r.highlight->setActive(false);
        }
    }
    // Quitting pays the last passed step, once past the goal.
    if (secondGoal() >= step || step < 1) {
        Quit_Btn->setActive(false);
    } else {
        const auto* values = SelectedStageValues(world());
        Quit_Btn->setActive(true);
        const std::string prize = std::to_string(values ? ValueAt(values->Q_value, step - 1) : 0);
        if (language::IsHindi(world()))
            hindi::SetLabel(*QuitBtnText, prize + " लें");
        else
            QuitBtnText->setText("Get " + prize);
    }
}

void DhanalayPlayScript::NextStep() {
    timer->setActive(false);
    if (auto* round = ManageQue::Instance(world())) round->LoadQue();
}

void DhanalayPlayScript::ShowInterAds() {
    if (isShowOneTime) {
        isShowOneTime = false;
        auto* admob = world().instance<InterstitialAds>();
        if (admob && admob->IntertitialLoded())
            if (auto* ads = world().instance<AdService>()) ads->OnShowInterstitial();
    } else {
        isShowOneTime = true;
    }
}

}  // namespace kw
