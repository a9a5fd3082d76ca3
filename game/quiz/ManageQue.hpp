#pragma once
#include <array>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "game/engine/Behaviour.hpp"
#include "game/engine/Coroutine.hpp"
#include "game/platform/Image.hpp"
#include "game/shell/QuestionReport.hpp"
#include "game/shell/RewardTargets.hpp"
#include "game/shell/ShellTargets.hpp"

namespace kw {

// The class-wide state of the question screen, kept between screens and cleared only
// when the program starts.
struct ManageQueStatics {
    int QueNo = 0;                 // index of the current question in the bank
    std::string Ans;               // the current answer text
    bool isOptionSelect = false;   // no choice may be taken (between questions, once chosen)
    bool isShowQ = false;          // a question is open for lifelines
    bool RevivePopupShow = false;  // the revive offer was made in this climb
    bool IsGetTime = false;        // the extra time was taken for the current question
};

// The question screen of the classic climb: loads each question of the bank, runs its
// clock, takes the player's choice, checks it and moves on to the prize ladder, the
// payout, or the shell's game-over sequence. Sits on the question panel ("quePanel").
//
// The clock only runs while a question is open for an answer (loaded, nothing chosen,
// seconds left). A start asked for at any other moment (a rewarded video closed unpaid
// after the clock ran out or after a wrong answer, a lifeline that does not apply) leaves
// it stopped: the extra-time offer stays up, and a revive offer waiting on its video
// counts down again.
//
// Design parameters (all optional): "Optn" (the four option buttons, default
// "Optn_A".."Optn_D"), "OptnText" (their option texts, default "OptionA".."OptionD"),
// "OText" (their labels, default "OText_A".."OText_D"), and the option pictures
// "NorQue", "SelectQue", "RightQue", "WrongQue" (asset paths).
class ManageQue : public Behaviour,
                  public QuestionRound,
                  public QuestionClock,
                  public ReportableQuestion {
  public:
    ManageQue(World& world, View* host, const nlohmann::json& params);
    ~ManageQue() override;

    static ManageQue* Instance(World& world);
    static ManageQueStatics& Statics(World& world);

    // Per screen.
    int checkAn = 0;                       // index 0-3 of the chosen option
    int counterTime = 0;                   // whole seconds left on the clock
    std::array<std::string, 4> tmpOption;  // the option texts as loaded

    // The time limit of a question: the keyword "RoundQuestionTimeLimit", 30 when absent.
    int TimeLimit() const;
    // The ladder step of the climb: QueNo, less one once the question was changed.
    int Step() const;
    bool ClockRunning() const;

    // QuestionRound (the screen shell).
    void StopCounter() override;
    void ResetOption() override;
    void Skip_Quetion() override;
    void LoadQue() override;
    int QueNo() const override;
    bool RevivePopupShow() const override;
    void SetRevivePopupShow(bool shown) override;

    // QuestionClock (the ad service).
    void Start_Counter() override;
    void AddExtraTime() override;

    // ReportableQuestion (the question report): the question last loaded, until the next.
    std::string ReportedQuestionId() const override { return shownId_; }
    std::string ReportMode() const override { return "climb"; }

    void SelectOption(int num);
    void Counter();
    void ChangSliderValue();
    void GetExtraTime(bool isWatch);
    void Close_extra_time_panel();
    void QuitBtn_press();

    void bind() override;
    void start() override;

    // The option button, option text and label of option i (0-3).
    View& OptionButton(int i) const { return *optn_[static_cast<std::size_t>(i)]; }
    View& OptionText(int i) const { return *optnText_[static_cast<std::size_t>(i)]; }
    View& OptionLabel(int i) const { return *oText_[static_cast<std::size_t>(i)]; }

  private:
    void startClockNow();
    void stopClockNow();
    void loadQuestion();
    void loadPicture(const std::string& url);
    Co AnswerCheck();
    Co Advance();
    Co Reveal();
    void playSound(const std::string& clip);
    void playMusic(const std::string& clip);
    void stopClip(const std::string& clip);

    std::array<View*, 4> optn_{};
    std::array<View*, 4> optnText_{};
    std::array<View*, 4> oText_{};
    View* Quetion = nullptr;
    View* txt_Ans = nullptr;
    View* Q_Value = nullptr;
    View* CounterText = nullptr;
    View* Counter_slider = nullptr;
    View* timer = nullptr;
    View* AddTimePanel = nullptr;
    View* AllText = nullptr;
    View* Bg = nullptr;
    View* QuePic = nullptr;  // optional: the picture of a picture question
    platform::Image NorQue, SelectQue, RightQue, WrongQue;

    TaskId counterTask_ = 0;
    TaskId sliderTask_ = 0;
    int pictureRequest_ = 0;  // counts the question pictures asked for
    std::string shownId_;     // the id of the question on show ("" before the first)
};

}  // namespace kw
