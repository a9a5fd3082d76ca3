#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/engine/Behaviour.hpp"
#include "game/logoquiz/LetterBoard.hpp"
#include "game/platform/Image.hpp"

namespace kw {

// The letter puzzle on the play panel of the logo quiz: one logo picture, a row of slots (one
// per letter of the answer) and 16 letter tiles. The rules are LetterBoard's; this draws the
// board and takes the player's input:
//
// - A tile tap places its letter (ChangeOptionImg, then GiveAns); BackAns erases. A letter
//   key typed into Typing_input taps the first free shown tile with that letter (in either
//   case); a backspace ("\b") erases.
// - When every slot holds a letter, LogoMain_pnl plays "Logo_Right" or "Logo_Wrong"; the right
//   letters hide the slots, the controls and the tiles and show the win panel. Wrong letters
//   stay, with no message.
// - The hint pop-up (Hint_btn opens it, HintClose_btn closes it; each hint closes it too)
//   offers RemdomLatter, RemoveExtraLatter, Solved and SelectedLatter; none costs anything.
//   After SelectedLatter the slots not revealed yet show their mark and take one tap.
// - The win panel's next control (NextLogo) reports the solved logo (LogoQuiz::ReportSolved)
//   and starts the level's next logo; on the level's last logo it goes back to the grid.
// - Back() returns to the grid. Every start of a logo (from the grid or by next) first
//   clears the puzzle (ResetAll): old slots go, every tile is free and shown again, and the
//   fillers and the shuffle are drawn anew.
//
// Looks: a tile or slot shows the picture "select" (normal tile, filled slot) or "Unselect"
// (used tile, empty slot), design parameters; letters are drawn in 135, 67, 0 on a normal
// tile or a filled slot and in 70, 68, 66 on a used tile.
//
// Views: Logo, Option_pnl (its first 16 children are the tile buttons, each with its letter
// text as first child), Item_Base and the template UnSelect_obj (a button with the texts
// "Latter" and the images "Mark" and "Hint_mark" below it), Ans_pnl, Button_pnl, Win_pnl,
// LogoMain_pnl, HintPanel, Play_Panel, InLevel_Panel and the buttons BackAns_btn, Hint_btn,
// HintClose_btn, Next_btn, PlayBack_btn, RemdomLatter_btn, RemoveExtraLatter_btn,
// Solved_btn, SelectedLatter_btn; optional: the texts WinAns_txt (the answer on the win
// panel), WinCoins_txt (the coins the server pays for it, "+50", shown while the logo still
// pays) and Choose_txt (shown while a slot is to be chosen) and the input Typing_input.
class LogoPlayManager : public Behaviour {
  public:
    static constexpr const char* kRightClip = "Logo_Right";
    static constexpr const char* kWrongClip = "Logo_Wrong";

    LogoPlayManager(World& world, View* host, const nlohmann::json& params);
    ~LogoPlayManager() override;

    static LogoPlayManager* inst(World& world);

    int currentQue = -1;
    std::string Que_String;

    const LetterBoard& board() const { return board_; }
    // The position of the next slot to fill (L when every slot holds a letter).
    int Give_ans() const { return board_.nextSlot(); }
    int Total_ans() const { return board_.letters(); }
    std::string Ans_String() const { return board_.built(); }
    // The letter pool, tile by tile.
    std::string newArray() const;
    const std::vector<View*>& Options() const { return tiles_; }
    const std::vector<View*>& Ans_Obj() const { return slots_; }
    bool won() const;

    void StartGame(int index);
    void ResetAll();
    // A tap on tile `k`.
    void TapTile(int k);
    void BackAns();
    void NextLogo();
    void Back();
    // The device back key: closes the hint pop-up, else goes back to the grid.
    void BackKey();
    // Keys typed on the keyboard: letters tap tiles, "\b" erases.
    void TypeKeys(const std::string& keys);

    void OpenHints();
    void CloseHints();
    void RemdomLatter();
    void RemoveExtraLatter();
    void Solved();
    void SelectedLatter();
    void SelectAns(int slot);

    void bind() override;

  private:
    void afterMove(bool changed);
    void render();
    void showPlay(bool playing);
    void endHint();
    void showReward();

    LetterBoard board_;
    platform::Image select_, unselect_;
    std::vector<View*> tiles_;
    std::vector<View*> slots_;
    View* Logo = nullptr;
    View* Option_pnl = nullptr;
    View* Item_Base = nullptr;
    View* Ans_pnl = nullptr;
    View* Button_pnl = nullptr;
    View* Win_pnl = nullptr;
    View* LogoMain_pnl = nullptr;
    View* HintPanel = nullptr;
    View* WinAns_txt = nullptr;
    View* WinCoins_txt = nullptr;
    View* Choose_txt = nullptr;
    View* Typing_input = nullptr;
};

}  // namespace kw
