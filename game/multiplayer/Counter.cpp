#include "game/multiplayer/Counter.hpp"

#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/Screen.hpp"
#include "game/engine/View.hpp"
#include "game/engine/World.hpp"
#include "game/model/MatchRecord.hpp"
#include "game/multiplayer/Multi_QuetionQuiz.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(Counter);

namespace {
constexpr const char* kOpaque = "#FFFFFFFF";
constexpr const char* kTransparent = "#FFFFFF00";
}  // namespace

Counter::Counter(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params) {}

void Counter::bind() {
    Screen& s = screen();
    Counter_Pnl = &s.image("Counter_Pnl");
    PlayPnl = &s.view("Play_Pnl");
    Que_Pnl = &s.view("Que_Pnl");
    Counter_txt = &s.text("Counter_txt");
}

void Counter::onEnable() {
    stopAllTasks();
    startCoroutine(CountDown());
}

Co Counter::CountDown() {
    Counter_Pnl->setActive(true);
    Counter_Pnl->setColor(kOpaque);
    for (const char* digit : {"3", "2", "1"}) {
        Counter_txt->setText(digit);
        co_await Wait{1.0};
    }
    Counter_Pnl->play("Fade_out");
    PlayPnl->setActive(true);
    // The picture is transparent once its fade has played to the end.
    while (!Counter_Pnl->playingClip().empty()) co_await NextFrame{};
    Counter_Pnl->setColor(kTransparent);
    Counter_Pnl->setActive(false);
    Que_Pnl->play("Que_Show");
    if (auto* quiz = Multi_QuetionQuiz::inst(world())) {
        quiz->multiPlayerData = world().shared<MultiPlayerUserData>();
        quiz->SetUserData();
    }
}

}  // namespace kw
