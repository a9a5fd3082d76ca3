#pragma once
#include <nlohmann/json.hpp>
#include <vector>

#include "game/engine/Behaviour.hpp"
#include "game/model/PlayerRecord.hpp"
#include "game/model/Question.hpp"

namespace kw {

// The question holder: the climb's question bank (replaced by each question-bank answer)
// and, copied from the player record when the holder starts, the daily question bank.
// The climb reads question k of the bank at index k.
class QuestionManager : public Behaviour {
  public:
    QuestionManager(World& world, View* host, const nlohmann::json& params);
    ~QuestionManager() override;

    static QuestionManager* inst(World& world);
    // The climb's bank (with or without a holder on the screen).
    static std::vector<Questionbank>& Bank(World& world);
    // Record `index` of the bank, or nullptr when the bank has no such question.
    static const Questionbank* Question(World& world, int index);

    std::vector<Questionbank>& questionbank;
    std::vector<Dailyquestionbank> dailyquestionbank;

    void start() override;
};

}  // namespace kw
