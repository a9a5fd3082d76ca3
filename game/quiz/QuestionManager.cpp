#include "game/quiz/QuestionManager.hpp"

#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/World.hpp"
#include "game/model/PlayerRecord.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(QuestionManager);

QuestionManager::QuestionManager(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params), questionbank(Bank(world)) {
    world.setInstance<QuestionManager>(this);
}

QuestionManager::~QuestionManager() = default;

QuestionManager* QuestionManager::inst(World& world) {
    return world.instance<QuestionManager>();
}

std::vector<Questionbank>& QuestionManager::Bank(World& world) {
    return world.shared<QuestionManagerStatics>().questionbank;
}

const Questionbank* QuestionManager::Question(World& world, int index) {
    const auto& bank = Bank(world);
    if (index < 0 || index >= static_cast<int>(bank.size())) return nullptr;
    return &bank[static_cast<std::size_t>(index)];
}

void QuestionManager::start() {
    const auto& daily = world().shared<SpaceScreenStatics>().dailyquestionbank;
    dailyquestionbank = daily.value_or(std::vector<Dailyquestionbank>{});
}

}  // namespace kw
