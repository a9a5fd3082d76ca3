#include "game/logoquiz/LogoPlayManager.hpp"

#include <cctype>

#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/Screen.hpp"
#include "game/engine/View.hpp"
#include "game/engine/World.hpp"
#include "game/logoquiz/LogoQuetionManager.hpp"
#include "game/logoquiz/LogoQuiz.hpp"
#include "game/shell/ShellTargets.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(LogoPlayManager);

namespace {
constexpr const char* kSlotTemplate = "UnSelect_obj";
constexpr const char* kLetterOn = "#874300";    // 135, 67, 0: a normal tile, a filled slot
constexpr const char* kLetterUsed = "#464442";  // 70, 68, 66: a used tile
constexpr char kErase = '\b';

void Play(World& world, const char* clip) {
    if (auto* audio = world.instance<AudioService>()) audio->S_Play(clip);
}
}  // namespace

LogoPlayManager::LogoPlayManager(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params) {
    world.setInstance<LogoPlayManager>(this);
}

LogoPlayManager::~LogoPlayManager() {
    world().clearInstance<LogoPlayManager>(this);
}

LogoPlayManager* LogoPlayManager::inst(World& world) {
    return world.instance<LogoPlayManager>();
}

void LogoPlayManager::bind() {
    Screen& s = screen();
    Logo = &s.image("Logo");
    Option_pnl = &s.view("Option_pnl");
    Item_Base = &s.view("Item_Base");
    Ans_pnl = &s.view("Ans_pnl");
    Button_pnl = &s.view("Button_pnl");
    Win_pnl = &s.view("Win_pnl");
    LogoMain_pnl = &s.view("LogoMain_pnl");
    HintPanel = &s.view("HintPanel");
    WinAns_txt = s.find("WinAns_txt");
    WinCoins_txt = s.find("WinCoins_txt");
    Choose_txt = s.find("Choose_txt");
    if (!s.hasTemplate(kSlotTemplate)) throw MissingView(s.name(), kSlotTemplate, "no template");
    select_ = {"asset:" + params().value("select", std::string())};
    unselect_ = {"asset:" + params().value("Unselect", std::string())};

    tiles_.clear();
    for (const auto& child : Option_pnl->children()) {
        if (tiles_.size() == LetterBoard::kTiles) break;
        if (child->kind() != ViewKind::Button || !child->child(0) ||
            child->child(0)->kind() != ViewKind::Text)
            throw MissingView(s.name(), child->name(), "a letter tile is a button with a text");
        const int k = static_cast<int>(tiles_.size());
        child->onClick.add([this, k] { TapTile(k); });
        tiles_.push_back(child.get());
    }
    if (tiles_.size() != LetterBoard::kTiles)
        throw MissingView(s.name(), "Option_pnl", "it holds fewer than 16 letter tiles");

    s.button("BackAns_btn").onClick.add([this] { BackAns(); });
    s.button("Hint_btn").onClick.add([this] { OpenHints(); });
    s.button("HintClose_btn").onClick.add([this] { CloseHints(); });
    s.button("Next_btn").onClick.add([this] { NextLogo(); });
    s.button("PlayBack_btn").onClick.add([this] { Back(); });
    s.button("RemdomLatter_btn").onClick.add([this] { RemdomLatter(); });
    s.button("RemoveExtraLatter_btn").onClick.add([this] { RemoveExtraLatter(); });
    s.button("Solved_btn").onClick.add([this] { Solved(); });
    s.button("SelectedLatter_btn").onClick.add([this] { SelectedLatter(); });
    if (View* input = s.find("Typing_input"); input && input->kind() == ViewKind::Input) {
        Typing_input = input;
        input->onTextChanged.add([this](const std::string& keys) {
            const std::string typed = keys;
            Typing_input->setText("");
            TypeKeys(typed);
        });
    }
    render();
}

std::string LogoPlayManager::newArray() const {
    std::string out;
    for (const auto& tile : board_.tiles()) out.push_back(tile.letter);
    return board_.answer().empty() ? std::string() : out;
}

bool LogoPlayManager::won() const {
    return board_.solved();
}

// ---- A logo ----

void LogoPlayManager::StartGame(int index) {
    auto* quiz = LogoQuiz::inst(world());
    if (!quiz || index < 0 || index >= quiz->logoCount()) return;
    ResetAll();
    currentQue = index;
    Que_String = quiz->logoQuizQue.logoQuestionList[static_cast<std::size_t>(index)].ans;
    board_.deal(Que_String, world().random());
    for (int i = 0; i < board_.letters(); ++i) {
        View& slot = screen().instantiate(kSlotTemplate, *Item_Base);
        slot.onClick.add([this, i] { SelectAns(i); });
        slots_.push_back(&slot);
    }
    auto* pictures = LogoQuetionManager::inst(world());
    if (pictures && index < static_cast<int>(pictures->LogoImg.size()))
        Logo->setImage(pictures->LogoImg[static_cast<std::size_t>(index)]);
    LogoMain_pnl->stopClip();
    showPlay(true);
    HintPanel->setActive(false);
    render();
}

void LogoPlayManager::ResetAll() {
    for (View* slot : slots_) screen().destroy(*slot);
    slots_.clear();
    board_.clear();
    render();
}

void LogoPlayManager::showPlay(bool playing) {
    Ans_pnl->setActive(playing);
    Button_pnl->setActive(playing);
    Option_pnl->setActive(playing);
    Win_pnl->setActive(!playing);
}

// ---- Input ----

void LogoPlayManager::TapTile(int k) {
    if (won()) return;
    const bool placed = board_.tap(k);
    if (placed) Play(world(), "opabtionselect");
    afterMove(placed);
}

void LogoPlayManager::BackAns() {
    if (won()) return;
    afterMove(board_.erase());
}

void LogoPlayManager::TypeKeys(const std::string& keys) {
    if (board_.answer().empty() || won() || HintPanel->activeInHierarchy() ||
        !Option_pnl->activeInHierarchy())
        return;
    for (const char key : keys) {
        if (key == kErase) {
            BackAns();
            continue;
        }
        const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(key)));
        if (letter < 'A' || letter > 'Z') continue;
        if (const int tile = board_.freeTileFor(letter); tile >= 0) TapTile(tile);
    }
}

void LogoPlayManager::afterMove(bool changed) {
    render();
    if (!changed || !board_.full()) return;
    if (board_.solved()) {
        LogoMain_pnl->play(kRightClip);
        HintPanel->setActive(false);
        if (WinAns_txt) WinAns_txt->setText(board_.answer());
        showReward();
        showPlay(false);
        Play(world(), "rightans");
    } else {
        LogoMain_pnl->play(kWrongClip);
    }
}

void LogoPlayManager::showReward() {
    if (!WinCoins_txt) return;
    // What the server pays when the solved logo is reported: nothing once every logo of the
    // level counts as solved.
    auto* quiz = LogoQuiz::inst(world());
    const int coins = quiz ? quiz->logoQuizQue.logocoin : 0;
    const bool pays = quiz && coins > 0 && quiz->logoQuizQue.completeAns < quiz->logoCount();
    WinCoins_txt->setText(pays ? "+" + std::to_string(coins) : std::string());
    WinCoins_txt->setActive(pays);
}

void LogoPlayManager::NextLogo() {
    auto* quiz = LogoQuiz::inst(world());
    if (!quiz || !won()) return;
    quiz->ReportSolved();
    if (currentQue + 1 >= quiz->logoCount()) {
        // The level's last logo: back to the grid, whose marks show the new count.
        ResetAll();
        showPlay(true);
        quiz->ShowGrid();
        return;
    }
    StartGame(currentQue + 1);
}

void LogoPlayManager::Back() {
    HintPanel->setActive(false);
    if (auto* quiz = LogoQuiz::inst(world())) quiz->ShowGrid();
}

void LogoPlayManager::BackKey() {
    if (HintPanel->activeInHierarchy())
        CloseHints();
    else
        Back();
}

// ---- Hints ----

void LogoPlayManager::OpenHints() {
    if (board_.answer().empty() || won()) return;
    HintPanel->setActive(true);
}

void LogoPlayManager::CloseHints() {
    HintPanel->setActive(false);
}

void LogoPlayManager::endHint() {
    HintPanel->setActive(false);
}

void LogoPlayManager::RemdomLatter() {
    endHint();
    afterMove(board_.revealRandom(world().random()));
}

void LogoPlayManager::RemoveExtraLatter() {
    endHint();
    afterMove(board_.removeFillers());
}

void LogoPlayManager::Solved() {
    endHint();
    afterMove(board_.revealAll());
}

void LogoPlayManager::SelectedLatter() {
    endHint();
    board_.beginChoosing();
    render();
}

void LogoPlayManager::SelectAns(int slot) {
    afterMove(board_.choose(slot));
}

// ---- Drawing ----

void LogoPlayManager::render() {
    const auto& tiles = board_.tiles();
    const bool dealt = !board_.answer().empty();
    for (std::size_t k = 0; k < tiles_.size(); ++k) {
        View& tile = *tiles_[k];
        View& letter = *tile.child(0);
        const bool used = dealt && tiles[k].used;
        tile.setActive(!dealt || !tiles[k].hidden);
        tile.setInteractable(dealt && !used);
        tile.setImage(used ? unselect_ : select_);
        letter.setText(dealt ? std::string(1, tiles[k].letter) : std::string());
        letter.setColor(used ? kLetterUsed : kLetterOn);
    }
    const auto& slots = board_.slots();
    const bool choosing = board_.choosing() && !board_.solved();
    if (Choose_txt) Choose_txt->setActive(choosing);
    for (std::size_t i = 0; i < slots_.size() && i < slots.size(); ++i) {
        View& slot = *slots_[i];
        const auto& state = slots[i];
        slot.setImage(state.filled() ? select_ : unselect_);
        const bool marked = choosing && !state.revealed;
        slot.setInteractable(marked);
        if (View* letter = slot.find("Latter")) {
            letter->setText(state.filled() ? std::string(1, state.letter) : std::string());
            letter->setActive(state.filled());
            letter->setColor(kLetterOn);
        }
        if (View* mark = slot.find("Mark")) mark->setActive(marked);
        if (View* hint = slot.find("Hint_mark")) hint->setActive(state.revealed);
    }
}

}  // namespace kw
