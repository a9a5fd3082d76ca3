#pragma once
#include <nlohmann/json.hpp>

#include "game/engine/Behaviour.hpp"

namespace kw {

// The question clock of the daily round and of the multiplayer match: counts the seconds
// of the time limit ("RoundQuestionTimeLimit", 30 when absent or unreadable) down every
// frame on its slider and text, shows its warning for the last five seconds, and when it
// runs out calls the daily round's NextQuestion() on "DailyQuiz" or the match's TimeOut()
// anywhere else (game/shell/TimerTargets.hpp). Its host view carries the clip
// "ActiveCounter" played on a restart.
//
// Design parameters: "slider", "text", "warning" (view names; default "Timer_slider",
// "Timer_txt", "Timer_Warning").
class TimerManager : public Behaviour {
  public:
    static constexpr int kDefaultLimit = 30;

    TimerManager(World& world, View* host, const nlohmann::json& params);
    ~TimerManager() override;

    static TimerManager* inst(World& world);

    double counter = 0;  // seconds left
    int timeLimit = 0;
    bool running = false;

    void StartTimer();
    void StopTimer();
    void ReStartTimer();

    void bind() override;
    void start() override;
    void update() override;

  private:
    void expired();

    View* slider_ = nullptr;
    View* text_ = nullptr;
    View* warning_ = nullptr;
};

}  // namespace kw
