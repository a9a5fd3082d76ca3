#pragma once
#include <nlohmann/json.hpp>
#include <vector>

#include "game/engine/Behaviour.hpp"
#include "game/engine/Coroutine.hpp"
#include "game/shell/ShellTargets.hpp"

namespace kw {

// The class-wide goal: the step chosen on the goal panel, kept from one climb to the next
// until the next valid choice.
struct SelectYourGoalStatics {
    int SecondGoal = 0;
};

// The goal panel (on the shell's SelectGoal_Panel of "GamePlay"): opens every climb with
// the choice of a goal step, and shows the drop-down after a lost climb. Registered as the
// shell's GoalSelection while its screen is shown.
//
// Views: `Packages`, one row per ladder step, the buttons "Goal_Packge_0", "Goal_Packge_1",
// ... (design parameter "Packages": another name prefix), each with the children
// "Reached", "Position", "Chosen", "Prize_txt" and "Diamond"; row i is step number i + 1
// and calls Select(i + 1); the button `TapToContinue` (closes the panel), the image `Hand` with the
// clip "Hand_SelectGoal". Hiding the panel shows the prize ladder (`dhanalay_Panel`).
class SelectYourGoal : public Behaviour, public GoalSelection {
  public:
    SelectYourGoal(World& world, View* host, const nlohmann::json& params);
    ~SelectYourGoal() override;

    static SelectYourGoal* inst(World& world);
    static SelectYourGoalStatics& Statics(World& world);

    struct Row {
        View* button = nullptr;
        View* Reached = nullptr;
        View* Position = nullptr;
        View* Chosen = nullptr;
        View* Prize_txt = nullptr;
        View* Diamond = nullptr;
    };
    const std::vector<Row>& Packages() const { return rows_; }

    void Select(int No);
    void DrapDown(int frome, int to) override;
    int SecondGoal() const override;
    void NextStep();
    void ShowInterAds();

    void bind() override;
    void onEnable() override;
    void start() override;
    void onDisable() override;

  private:
    Co DropDown(int frome, int to);
    void cancelHand();
    Row* row(int i);

    std::vector<Row> rows_;
    View* TapToContinue = nullptr;
    View* Hand = nullptr;
    TaskId handTask_ = 0;
    TaskId dropTask_ = 0;
};

}  // namespace kw
