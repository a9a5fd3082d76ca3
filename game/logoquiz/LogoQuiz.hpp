#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/engine/Behaviour.hpp"
#include "game/model/LogoRecords.hpp"
#include "game/net/AnswerTargets.hpp"

namespace kw {

class LogoQuizLevelitem;

// The logo quiz screen ("LogoQuiz") and its three panels: the level list (Level_Panel), the
// logos of one level as a grid (InLevel_Panel) and the letter puzzle (Play_Panel, run by
// LogoPlayManager). The server keeps the progress; the screen shows what it says.
//
// - When the screen starts it asks for the level list ("reqLevelLogo", with the loading
//   panel). Each level is an entry (LogoQuizLevelitem): completed levels (before the current
//   one) show 10/10, the current one its solved count and bar, later ones a lock and no
//   button.
// - An entry asks for the level's logos ("reqLogoQuestionList", with the loading panel);
//   their pictures are fetched one after another (LogoQuetionManager). A level opens only
//   when every picture arrived and every answer can be laid out on the 16 tiles; otherwise
//   the level list stays and the error pop-up says so.
// - The grid shows the pictures in list order; the first `completeAns` cells carry the
//   solved mark and take no tap (the server counts solved logos, not which ones). A cell
//   opens the puzzle on its logo.
// - A solved logo is reported when the player goes on from the win panel: for the level's
//   next unsolved position, with a request id per logo ("logo/<level>/<index>"). The grid's
//   marks follow the count whenever the grid is shown again, and the level list is asked for
//   again whenever it is shown again, so a finished level shows 10/10 and the next one opens.
// - Back controls: LogoQuizBack_btn leaves the screen (to the design parameter "leaveTo",
//   default "Level"), InLevelBack_btn returns to the level list; the device back key steps
//   back one panel (closing the hint pop-up first).
//
// Views: Level_Panel, InLevel_Panel, Play_Panel, the containers LevelBase and LogoBase, the
// templates Level_Prefabe (carrying LogoQuizLevelitem) and LogoQue (a button whose first
// child is the picture and second the solved mark); optional: LogoQuizBack_btn,
// InLevelBack_btn, the texts InLevelName_txt and InLevelCount_txt (the opened level's name
// and count).
class LogoQuiz : public Behaviour, public LogoQuizScreen {
  public:
    LogoQuiz(World& world, View* host, const nlohmann::json& params);
    ~LogoQuiz() override;

    static LogoQuiz* inst(World& world);

    LogoLevelData logoLevelData;
    LogoQuizQue logoQuizQue;
    // The level whose logos logoQuizQue holds (-1 before one opened).
    int openedLevel() const { return openedLevel_; }
    // The level entries in list order, and the grid's cells.
    const std::vector<LogoQuizLevelitem*>& levelItems() const { return items_; }
    const std::vector<View*>& logoCells() const { return cells_; }

    // Answers (LogoQuizScreen).
    void OnLogoLevels(LogoLevelData levels) override;
    void OnLogoQuestions(LogoQuizQue logos) override;
    void OnLogoUpdate(const LogoUpdate& progress) override;

    void SetLogoLevel();
    // An entry was tapped: asks for the level's logos.
    void OpenLevel(int index);
    // Every picture of the opened level arrived / one did not.
    void SetLogoQue();
    void PicturesReady();
    void PicturesFailed(const std::string& why);
    void GotoPlay(int index);
    void BackLogoToLevel();
    // The puzzle went back to the grid: the marks follow the count.
    void ShowGrid();
    void LeaveQuiz();

    // The solved logo's report, for the opened level's next unsolved position. False when
    // every logo of the level counts as solved already.
    bool ReportSolved();
    int logoCount() const { return static_cast<int>(logoQuizQue.logoQuestionList.size()); }

    void bind() override;
    void start() override;
    void update() override;

  private:
    void showMarks();
    void showLevelHeader();

    View* Level_Panel = nullptr;
    View* InLevel_Panel = nullptr;
    View* Play_Panel = nullptr;
    View* LevelBase = nullptr;
    View* LogoBase = nullptr;
    View* InLevelName_txt = nullptr;
    View* InLevelCount_txt = nullptr;
    std::vector<LogoQuizLevelitem*> items_;
    std::vector<View*> cells_;
    int openedLevel_ = -1;
    int openingLevel_ = -1;
};

}  // namespace kw
