#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "game/engine/Behaviour.hpp"
#include "game/shell/DailyQuizSlot.hpp"

namespace kw {

// The gate to the daily round: the first entry of the category list (the template
// "dailyQuizItem" of "Level"). While a round is open and fewer than 5 were played in the
// period, it shows the rounds left and a tap asks the server for a round
// ("reqDailyQuesionBank", whose answer opens "DailyQuiz"); otherwise it shows the countdown
// to the next period on the daily clock (server time). The look follows the player record:
// it is decided when the entry is built and again whenever a login or daily-question answer
// changes the record. Once the countdown has run out, a tap on it asks the server again.
//
// Views inside the entry: "DailyName", "RoundCounter", "timerBtn" with "Timer", and the
// entry's button "DailyQuizItem_btn".
class DailyQuizItem : public Behaviour, public DailyQuizSlot {
  public:
    static constexpr int kRoundsPerPeriod = 5;

    DailyQuizItem(World& world, View* host, const nlohmann::json& params);

    std::string DailyId;  // the first main category's id; sent nowhere
    void SetDailyId(const std::string& id) override { DailyId = id; }

    void ButtonClicked();
    // Whether the entry shows the rounds left (else the countdown).
    bool showsRounds() const { return showsRounds_; }

    void bind() override;
    void start() override;
    void update() override;

  private:
    void decide();
    bool countdownOver() const;

    View* RoundCounter = nullptr;
    View* timerBtn = nullptr;
    View* Timer = nullptr;
    View* button_ = nullptr;
    bool showsRounds_ = false;
    bool decided_ = false;
    bool open_ = false;  // the record's isDailyRoundDone when last decided
    int played_ = 0;     // and its DailyRoundCounter
};

}  // namespace kw
