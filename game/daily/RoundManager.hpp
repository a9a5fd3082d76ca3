#pragma once
#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/engine/Behaviour.hpp"
#include "game/engine/Coroutine.hpp"
#include "game/model/Question.hpp"
#include "game/shell/RewardTargets.hpp"
#include "game/shell/TimerTargets.hpp"

namespace kw {

// The daily round on "DailyQuiz": 20 questions of the server's daily bank, each on the
// question clock (TimerManager, "RoundQuestionTimeLimit"), a row of 20 dots that marks each
// answer right, wrong or timed out, and at the end the win panel: "Round_Que_Coins" per right
// answer, claimed once or doubled by a video ("2x_Round"), paid through the coin-claim
// effect ("reqCoinUpdate", "RoundManager"). No lifelines, no ladder; a wrong answer does not
// end the round. The back button asks first and leaves without a reward.
//
// The round's view carries the clips "RoundGamePlay_Open" (played at start) and
// "RoundGamePlay_Option&Question_Next" (between questions); their events "LoadQuestion",
// "TimerActive" and "TimerDeactive" run the operations of those names.
//
// Views: "Dot_0".."Dot_19" (each with a child text), "Question_txt", "Question_img",
// "Option_0".."Option_3" (the option backgrounds, buttons) with "Option_txt_0".."Option_txt_3",
// "Win_panel" with "TotaleWrongAns_txt", "TotaleRightAns_txt", "TotaleMissedQuestion_txt",
// "WinCoins_txt", "WinClaim_btn", "WinDouble_btn"; "QuitPanel" with "Back_btn", "QuitYes_btn",
// "QuitNo_btn"; the template "ClaimCoinsEffact"; the clock's view "Timer" (TimerManager).
// Design parameters: "RightColor", "WrongColor", "NormalFontColor", "NormalColor",
// "MissedColor" (colours as "#RRGGBB").
class RoundManager : public Behaviour, public DailyRoundPayout, public DailyRoundTimeout {
  public:
    static constexpr int kQuestions = 20;
    static constexpr int kDefaultCoins = 10;

    RoundManager(World& world, View* host, const nlohmann::json& params);
    ~RoundManager() override;

    static RoundManager* inst(World& world);

    int QuestionNumber = 0;
    int RightAns = 0;
    int WrongAns = 0;
    int MissedQue = 0;
    bool OptionSelected = false;
    double NextQueTime = 0.5;
    std::array<std::string, 4> TempAns;

    void LoadQuestion();
    void SelectOption(int No);
    void NextQuestion() override;
    void TimerActive();
    void TimerDeactive();
    // Pays RightAns x "Round_Que_Coins" x `count` once and leaves for "Level".
    void MainManu(int count) override;
    void Double_Reward();
    void OnBackBtnClick();
    void OnBackYes();
    void OnBackNo();

    // "Round_Que_Coins" as a whole number of 0 or more (10 when absent or unreadable).
    static int RoundQueCoins(World& world);
    // The questions of this round (the player record's daily bank when the screen started).
    const std::vector<Dailyquestionbank>& questions() const { return bank_; }
    bool paid() const { return paid_; }

    void bind() override;
    void start() override;
    void update() override;

  private:
    int roundLength() const;
    void finish();
    void colourOption(int index, const std::string& background);
    void colourDot(int index, const std::string& colour);
    Co Blink(int index);
    Co LeaveAfterPayout(bool withAd);
    void leave();

    std::vector<Dailyquestionbank> bank_;
    std::string ans_;  // the current question's answer, cleaned
    std::vector<View*> dots_;
    std::array<View*, 4> options_{};
    std::array<View*, 4> optionTexts_{};
    View* Question_txt = nullptr;
    View* Question_img = nullptr;
    View* Win_panel = nullptr;
    View* TotaleWrongAns_txt = nullptr;
    View* TotaleRightAns_txt = nullptr;
    View* TotaleMissedQuestion_txt = nullptr;
    View* WinCoins_txt = nullptr;
    View* QuitPanel = nullptr;
    std::string RightColor, WrongColor, NormalFontColor, NormalColor, MissedColor;
    TaskId next_ = 0;
    TaskId blink_ = 0;
    bool finished_ = false;
    bool paid_ = false;
    int picture_ = 0;  // the question whose picture may still arrive
};

}  // namespace kw
