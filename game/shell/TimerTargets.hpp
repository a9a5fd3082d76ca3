#pragma once

namespace kw {

// What the question clock of the daily round and of the match (TimerManager) calls when
// it runs out. The round classes implement them and register themselves while their
// screen is shown:
//
//   world().setInstance<DailyRoundTimeout>(this);

// The daily round (RoundManager): the clock ran out on the "DailyQuiz" screen.
class DailyRoundTimeout {
  public:
    virtual ~DailyRoundTimeout() = default;
    virtual void NextQuestion() = 0;
};

// The multiplayer match (Multi_QuetionQuiz): the clock ran out on any other screen.
class MatchTimeout {
  public:
    virtual ~MatchTimeout() = default;
    virtual void TimeOut() = 0;
};

}  // namespace kw
