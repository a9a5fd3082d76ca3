/*
 * Runs the logo quiz screen as a chain of requests and answers: start asks for the levels,
 * OnLogoLevels builds the entries, and a tap on one leads through OpenLevel and OnLogoQuestions to
 * the picture download. That download comes back through PicturesReady, which builds the grid, or
 * PicturesFailed. From the grid, GotoPlay hands a logo to LogoPlayManager, which shares
 * logoQuizQue. Its completeAns drives the marks and the header, and ReportSolved and OnLogoUpdate
 * can only raise it within a level.
 */
#include "game/logoquiz/LogoQuiz.hpp"

#include <algorithm>
#include <string>

#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/Screen.hpp"
#include "game/engine/View.hpp"
#include "game/engine/World.hpp"
#include "game/logoquiz/LetterBoard.hpp"
#include "game/logoquiz/LogoPlayManager.hpp"
#include "game/logoquiz/LogoQuetionManager.hpp"
#include "game/logoquiz/LogoQuizLevelitem.hpp"
#include "game/model/Language.hpp"
#include "game/net/ServerController.hpp"
#include "game/shell/UiManager.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(LogoQuiz);

namespace {
constexpr const char* kLevelTemplate = "Level_Prefabe";
constexpr const char* kLogoTemplate = "LogoQue";
// What the screen takes of a server's lists: more levels or logos than these are a fault of
// the server, and the list is cut (levels) or the level not opened (logos).
constexpr std::size_t kMostLevels = 200;
constexpr std::size_t kMostLogos = 50;
// The report of a solved logo: one logo, and the coins the client names (the server pays
// its own amount).
constexpr int kAnswerLogo = 1;
constexpr int kReportedCoins = 50;

void ShowLoading(World& world, bool shown) {
    if (auto* ui = UiManager::inst(world)) ui->ShowLoading(shown);
}
}  // namespace

LogoQuiz::LogoQuiz(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params) {
    world.setInstance<LogoQuiz>(this);
    // Registered under the interface as well, so code that knows only LogoQuizScreen can reach
    // this object. The destructor takes back both entries.
    world.setInstance<LogoQuizScreen>(this);
}

LogoQuiz::~LogoQuiz() {
    world().clearInstance<LogoQuizScreen>(this);
    world().clearInstance<LogoQuiz>(this);
}

LogoQuiz* LogoQuiz::inst(World& world) {
    return world.instance<LogoQuiz>();
}

void LogoQuiz::bind() {
    Screen& s = screen();
    Level_Panel = &s.view("Level_Panel");
    InLevel_Panel = &s.view("InLevel_Panel");
    Play_Panel = &s.view("Play_Panel");
    LevelBase = &s.view("LevelBase");
    LogoBase = &s.view("LogoBase");
    // Both templates are checked here, so a design without one fails at binding and not later,
    // when the server's first list arrives.
    for (const char* name : {kLevelTemplate, kLogoTemplate})
        if (!s.hasTemplate(name)) throw MissingView(s.name(), name, "no template");
    InLevelName_txt = s.find("InLevelName_txt");
    InLevelCount_txt = s.find("InLevelCount_txt");
    if (View* back = s.find("LogoQuizBack_btn")) back->onClick.add([this] { LeaveQuiz(); });
    if (View* back = s.find("InLevelBack_btn")) back->onClick.add([this] { BackLogoToLevel(); });
}

void LogoQuiz::start() {
    if (auto* server = ServerController::inst(world())) server->LogoLevelRequest();
}

void LogoQuiz::update() {
    if (!world().backReleased()) return;
    // The innermost panel is tested first, and one release of the key makes one step: puzzle, then
    // grid, then level list.
    if (Play_Panel->activeInHierarchy()) {
        if (auto* play = LogoPlayManager::inst(world())) play->BackKey();
    } else if (InLevel_Panel->activeInHierarchy()) {
        BackLogoToLevel();
    } else {
        LeaveQuiz();
    }
}

// ---- The level list ----

void LogoQuiz::OnLogoLevels(LogoLevelData levels) {
    if (levels.listLevel.size() > kMostLevels) levels.listLevel.resize(kMostLevels);
    logoLevelData = std::move(levels);
    // The list the player waits for; a download of a level's pictures keeps its own panel.
    auto* pictures = LogoQuetionManager::inst(world());
    // openingLevel_ is 0 or more from the tap on a level until its logos arrive, so a level list
    // that comes in between leaves the loading panel up.
    if (openingLevel_ < 0 && !(pictures && pictures->downloading())) ShowLoading(world(), false);
    SetLogoLevel();
}

void LogoQuiz::SetLogoLevel() {
    // items_ and cells_ hold plain pointers to objects the screen keeps, so each list is emptied
    // together with destroying its views.
    for (auto* item : items_) screen().destroy(*item->host());
    items_.clear();
    const int current = logoLevelData.completelevel;
    for (std::size_t a = 0; a < logoLevelData.listLevel.size(); ++a) {
        View& entry = screen().instantiate(kLevelTemplate, *LevelBase);
        LogoQuizLevelitem* item = nullptr;
        // instantiate returns the view and not its behaviour, so the entry's behaviour is looked
        // up by host. The cast passes over behaviours of other types on the same view.
        for (const auto& b : screen().behaviours())
            if (b->host() == &entry)
                if ((item = dynamic_cast<LogoQuizLevelitem*>(b.get()))) break;
        if (!item)
            throw MissingView(screen().name(), kLevelTemplate, "carries no LogoQuizLevelitem");
        const int index = static_cast<int>(a);
        // With completelevel 2, entries 0 and 1 are Completed, entry 2 is Current and entry 3
        // onward is Locked. If completelevel equals the length of the list, every entry is
        // Completed.
        const auto state = index < current    ? LogoQuizLevelitem::State::Completed
                           : index == current ? LogoQuizLevelitem::State::Current
                                              : LogoQuizLevelitem::State::Locked;
        const auto& level = logoLevelData.listLevel[a];
        item->Show(index, level.src, level.name, state, logoLevelData.completeAns);
        items_.push_back(item);
    }
}

void LogoQuiz::OpenLevel(int index) {
    if (index < 0 || index >= static_cast<int>(logoLevelData.listLevel.size())) return;
    if (index > logoLevelData.completelevel) return;  // locked
    // Set before the request goes out, as OnLogoQuestions falls back to it when the answer names
    // no level.
    openingLevel_ = index;
    if (auto* server = ServerController::inst(world())) server->GetLogoQuizData(index);
}

// ---- A level's logos ----

void LogoQuiz::OnLogoQuestions(LogoQuizQue logos) {
    // A level number in the answer wins over the tapped one. openingLevel_ is cleared before the
    // checks below, so a refused level ends the wait too.
    const int level = logos.logolevel >= 0 ? logos.logolevel : openingLevel_;
    openingLevel_ = -1;
    // This check and the next come before logoQuizQue and openedLevel_ are overwritten, so a
    // refused list leaves the previous level's data in place. 50 logos pass, 51 do not.
    if (logos.logoQuestionList.size() > kMostLogos) {
        ShowLoading(world(), false);
        return PicturesFailed("the level has " + std::to_string(logos.logoQuestionList.size()) +
                              " logos");
    }
    for (std::size_t i = 0; i < logos.logoQuestionList.size(); ++i)
        if (!LetterBoard::Fits(logos.logoQuestionList[i].ans)) {
            ShowLoading(world(), false);
            return PicturesFailed("the answer of logo " + std::to_string(i) +
                                  " does not fit the 16 letter tiles");
        }
    // The list has to be in place before DownloadImg, which can also fail at once: for an empty
    // level, PicturesFailed has already run when it returns.
    logoQuizQue = std::move(logos);
    openedLevel_ = level;
    if (auto* pictures = LogoQuetionManager::inst(world()))
        pictures->DownloadImg();
    else
        PicturesFailed("no picture store");
}

void LogoQuiz::PicturesReady() {
    ShowLoading(world(), false);
    SetLogoQue();
    Level_Panel->setActive(false);
    InLevel_Panel->setActive(true);
}

// `why` goes only to the log; the player gets a fixed text in Hindi or English.
void LogoQuiz::PicturesFailed(const std::string& why) {
    ShowLoading(world(), false);
    world().log().write("LogoQuiz: the level does not open: " + why);
    if (auto* ui = UiManager::inst(world())) {
        if (language::IsHindi(world()))
            ui->Error("चित्र नहीं आए", "इस स्तर के चित्र लोड नहीं हो सके। कृपया फिर से कोशिश करें।");
        else
            ui->Error("Pictures",
                      "The pictures of this level could not be loaded. Please try again.");
    }
}

void LogoQuiz::SetLogoQue() {
    for (View* cell : cells_) screen().destroy(*cell);
    cells_.clear();
    auto* pictures = LogoQuetionManager::inst(world());
    for (int i = 0; i < logoCount(); ++i) {
        View& cell = screen().instantiate(kLogoTemplate, *LogoBase);
        // Cell i takes LogoImg[i], so the pictures must stay in list order. A cell without a
        // picture child or a stored picture keeps the template's look.
        if (View* picture = cell.child(0);
            picture && pictures && i < static_cast<int>(pictures->LogoImg.size()))
            picture->setImage(pictures->LogoImg[static_cast<std::size_t>(i)]);
        cell.onClick.add([this, i] { GotoPlay(i); });
        cells_.push_back(&cell);
    }
    showMarks();
    showLevelHeader();
}

void LogoQuiz::showMarks() {
    const int solved = logoQuizQue.completeAns;
    for (int i = 0; i < static_cast<int>(cells_.size()); ++i) {
        View& cell = *cells_[static_cast<std::size_t>(i)];
        // With completeAns 3, cells 0 to 2 are marked and closed to taps, and cell 3 onward stays
        // open. A count of 0 or less marks none.
        const bool done = i + 1 <= solved;
        if (View* mark = cell.child(1)) mark->setActive(done);
        cell.setInteractable(!done);
    }
}

void LogoQuiz::showLevelHeader() {
    if (InLevelName_txt && openedLevel_ >= 0 &&
        openedLevel_ < static_cast<int>(logoLevelData.listLevel.size()))
        InLevelName_txt->setText(
            logoLevelData.listLevel[static_cast<std::size_t>(openedLevel_)].name);
    // The clamp keeps the text sensible whatever count arrives: for 10 logos, 12 reads "10/10" and
    // -1 reads "0/10".
    if (InLevelCount_txt)
        InLevelCount_txt->setText(
            std::to_string(std::clamp(logoQuizQue.completeAns, 0, logoCount())) + "/" +
            std::to_string(logoCount()));
}

void LogoQuiz::GotoPlay(int index) {
    if (index < 0 || index >= logoCount()) return;
    InLevel_Panel->setActive(false);
    Play_Panel->setActive(true);
    if (auto* play = LogoPlayManager::inst(world())) play->StartGame(index);
}

void LogoQuiz::ShowGrid() {
    Play_Panel->setActive(false);
    InLevel_Panel->setActive(true);
    // The count may have gone up while the grid was hidden, so marks and header are drawn again
    // from completeAns.
    showMarks();
    showLevelHeader();
}

void LogoQuiz::BackLogoToLevel() {
    Level_Panel->setActive(true);
    InLevel_Panel->setActive(false);
    // The progress may have moved on: the list shows the server's.
    if (auto* server = ServerController::inst(world())) server->LogoLevelRequest();
}

void LogoQuiz::LeaveQuiz() {
    const std::string to = params().value("leaveTo", std::string("Level"));
    if (auto* ui = UiManager::inst(world()))
        ui->LoadLevel(to);
    else
        world().loadScreen(to);
}

// ---- Progress ----

bool LogoQuiz::ReportSolved() {
    // The position comes from the count, not from the logo just played. If completeAns is 3 and
    // the player solves the logo at index 7, position 3 is reported and the count becomes 4.
    const int position = logoQuizQue.completeAns;
    if (openedLevel_ < 0 || position < 0 || position >= logoCount()) return false;
    if (auto* server = ServerController::inst(world()))
        server->GiveAnsLogoRequest(kAnswerLogo, kReportedCoins, openedLevel_, position);
    // Raised without waiting for the server's answer, so a second logo solved meanwhile is
    // reported for the next position and not for the same one.
    logoQuizQue.completeAns = position + 1;
    return true;
}

void LogoQuiz::OnLogoUpdate(const LogoUpdate& progress) {
    // Counts only grow: an answer overtaken by a later report does not take marks back.
    if (progress.logolevel >= 0 && progress.logolevel == openedLevel_)
        logoQuizQue.completeAns = std::max(logoQuizQue.completeAns, progress.completeAns);
    // While the grid is hidden only the count changes; ShowGrid draws it later.
    if (InLevel_Panel->activeInHierarchy()) {
        showMarks();
        showLevelHeader();
    }
}

}  // namespace kw
