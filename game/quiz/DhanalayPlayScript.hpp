#pragma once
#include <nlohmann/json.hpp>
#include <vector>

#include "game/engine/Behaviour.hpp"

namespace kw {

// The prize ladder between two questions (on the shell's dhanalay_Panel): one row per
// step with its prize and diamond mark, the goals marked, the passed steps cleared and
// the step to play highlighted; continuing loads the next question, and once past the
// goal the quit button takes the prize of the last passed step.
//
// Rows "Packge_0".."Packge_13", each with the children "Pending", "Cleared", "Goal",
// "Highlight", "Prize_txt", "Diamond" and the clips "Packge_Active" and "Cear_q".
// `Continue_btn` hides the ladder and calls NextStep().
class DhanalayPlayScript : public Behaviour {
  public:
    static constexpr int kSteps = 14;

    struct Row {
        View* row = nullptr;
        View* pending = nullptr;
        View* cleared = nullptr;
        View* goal = nullptr;
        View* highlight = nullptr;
        View* prize = nullptr;
        View* diamond = nullptr;
    };

    DhanalayPlayScript(World& world, View* host, const nlohmann::json& params);

    std::vector<Row> Packages;
    bool isShowOneTime = false;

    void SetUpList();
    void NextStep();
    void ShowInterAds();

    void bind() override;
    void start() override;
    void onEnable() override;

  private:
    int secondGoal() const;

    View* Header_txt = nullptr;
    View* Quit_Btn = nullptr;
    View* QuitBtnText = nullptr;
    View* timer = nullptr;
};

}  // namespace kw
