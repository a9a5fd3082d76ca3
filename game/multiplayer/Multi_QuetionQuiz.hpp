#pragma once
#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/engine/Behaviour.hpp"
#include "game/engine/Coroutine.hpp"
#include "game/model/MatchRecord.hpp"
#include "game/model/UserRings.hpp"
#include "game/net/AnswerTargets.hpp"
#include "game/platform/Image.hpp"
#include "game/shell/TimerTargets.hpp"

namespace kw {

// The scores of the latest match, class-wide: reset when a match starts, kept after its
// screen has gone.
struct Multi_QuetionQuizStatics {
    int MyScore = 0;
    int OpponentScore = 0;  // the bot's; a real opponent's score is the server's figure
};

// The match: both players get the questions of the match answer, each question on its
// clock (TimerManager). A right answer is worth 50 coins of match score. Against a real
// player every answer (and every expired clock, as a miss) goes to the server with the
// chosen option's text; the server judges it, counts both scores, says when the next
// question follows and when the match is over, and its figures are what the screen shows.
// Against a bot the client plays the bot itself (right 4 times in 9, after 5 to 8 s),
// plays exactly 10 questions and reports the final score; the server pays it within its
// own bounds.
//
// Design parameters: "userRings" (the ring table), "Bot_Profile" (bot pictures),
// "RightMark", "WrongMark" (colours of the answer marks and option backgrounds).
class Multi_QuetionQuiz : public Behaviour, public MatchScreen, public MatchTimeout {
  public:
    static constexpr int kBotQuestions = 10;
    static constexpr int kCoin = 50;

    Multi_QuetionQuiz(World& world, View* host, const nlohmann::json& params);
    ~Multi_QuetionQuiz() override;

    static Multi_QuetionQuiz* inst(World& world);
    static Multi_QuetionQuizStatics& Statics(World& world);

    MultiPlayerUserData multiPlayerData;
    GiveAns giveAns;
    GameOvers gameOvers;
    int qNumer = 0;
    std::array<std::string, 4> TempAns;
    const int coin = kCoin;
    bool MyAns = false;
    bool OPAns = false;

    // Views.
    View* MyPlayer_Img = nullptr;
    View* MyPlayer_Ring = nullptr;
    View* MyPlayer_Name = nullptr;
    View* MyPlayer_Score = nullptr;
    View* MyPlayer_Ans = nullptr;
    View* MyPlayer_Level = nullptr;
    View* Opponent_Img = nullptr;
    View* Opponent_Ring = nullptr;
    View* Opponent_Name = nullptr;
    View* Opponent_Score = nullptr;
    View* Opponent_Ans = nullptr;
    View* Opponent_Level = nullptr;
    View* Bot_Img = nullptr;
    View* Q_Img = nullptr;
    View* Q_Text = nullptr;
    std::array<View*, 4> Option_txt{};
    std::array<View*, 4> Option_Img{};
    View* Match_Panel = nullptr;  // the animator with "Multiplayer_NextQue"
    View* Gameover_Pnl = nullptr;
    View* Quit_Pnl = nullptr;
    std::vector<UserRings> userRings;
    std::vector<platform::Image> Bot_Profile;

    // Called by the countdown once multiPlayerData holds the match answer.
    void SetUserData();
    // The option buttons.
    void SelectAns(int index);
    // Events of "Multiplayer_NextQue": the next question, then its options enabled.
    void LoadNextQuistion();
    void EnableOpation();
    // The quit panel's leave control: the match is left and the main menu opens.
    void Home();

    // MatchScreen (the server link's answers).
    void SetAnsOpponent(const GiveAns& answer) override;
    void ShowGameOver(const GameOvers& record) override;
    void OpponentDisConnect() override;
    void StopCountdown() override;
    // MatchTimeout (the clock ran out).
    void TimeOut() override;

    bool IsBot() const { return multiPlayerData.isBot; }
    bool Ended() const { return ended_; }

    void bind() override;
    void update() override;

  private:
    void LoadQue();
    void NextQLoad();
    Co NextQuestionAfter(double seconds);
    Co BotAnswer();
    void Gameover();
    void EndMatch();
    void setOptionsEnabled(bool enabled);
    void mark(View& view, bool right);
    void fillSide(const User& user, View& picture, View& ring, View& name, View& level);
    void stopClock();
    void startClock();
    std::string roomname() const { return multiPlayerData.listData.roomname; }

    std::string right_ = "#2FBF71FF";
    std::string wrong_ = "#E5484DFF";
    bool started_ = false;
    bool ended_ = false;
    bool nextPending_ = false;
    int serverQuestion_ = 0;  // a real match: the question after the last the server closed
};

}  // namespace kw
