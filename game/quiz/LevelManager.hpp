#pragma once
#include <nlohmann/json.hpp>

#include "game/engine/Behaviour.hpp"
#include "game/net/AnswerTargets.hpp"

namespace kw {

// The panels of the "Level" screen: the main categories (MainCatPanel) and the stage menu
// (LevelMenu with QuizSubCatPanel). When it starts it scrolls the screen's scroll bar to
// the top and shows the banner ad.
//
// Views: LevelMenu, MainCatPanel, QuizSubCatPanel; optional: the slider "scrollbar", and
// the buttons "LevelBack_btn" (OnCloseQuestionQuiz), "LogoQuiz_btn" (OpenLogoQuiz) and
// "DownArrow_btn" (DownAerrow).
class LevelManager : public Behaviour, public StagePanels {
  public:
    LevelManager(World& world, View* host, const nlohmann::json& params);
    ~LevelManager() override;

    static LevelManager* inst(World& world);

    bool dowunflag = false;

    // The sub-categories arrived: the stage menu replaces the main categories.
    void OnOpenQuestionQuiz() override;
    // Back to the main categories, with an interstitial offer.
    void OnCloseQuestionQuiz();
    void OpenLogoQuiz();
    void DownAerrow();

    void bind() override;
    void start() override;

  private:
    View* LevelMenu = nullptr;
    View* MainCatPanel = nullptr;
    View* QuizSubCatPanel = nullptr;
    View* scrollbar = nullptr;
};

}  // namespace kw
