#include "game/daily/DailyQuizItem.hpp"

#include "game/daily/DailyText.hpp"
#include "game/daily/TimerCounter.hpp"
#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/Screen.hpp"
#include "game/engine/View.hpp"
#include "game/engine/World.hpp"
#include "game/model/PlayerRecord.hpp"
#include "game/net/ServerController.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(DailyQuizItem);

namespace {

View& inside(Screen& screen, View& entry, const char* name) {
    View* found = entry.find(name);
    if (!found) throw MissingView(screen.name(), name, "not inside the daily quiz entry");
    return *found;
}

}  // namespace

DailyQuizItem::DailyQuizItem(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params) {}

void DailyQuizItem::bind() {
    Screen& s = screen();
    RoundCounter = &inside(s, *host(), "RoundCounter");
    timerBtn = &inside(s, *host(), "timerBtn");
    Timer = &inside(s, *host(), "Timer");
    button_ = &inside(s, *host(), "DailyQuizItem_btn");
    button_->onClick.add([this] {
        if (showsRounds_) ButtonClicked();
    });
    timerBtn->onClick.add([this] {
        if (!showsRounds_ && countdownOver()) ButtonClicked();
    });
}

void DailyQuizItem::start() {
    decide();
}

void DailyQuizItem::ButtonClicked() {
    if (auto* server = ServerController::inst(world()))
        server->OnDailyQuizQueBankRequest();
    else
        world().log().write("DailyQuizItem: no server link");
}

void DailyQuizItem::decide() {
    const auto& record = SpaceScreenStatics::Record(world());
    open_ = record.isDailyRoundDone;
    played_ = record.DailyRoundCounter;
    decided_ = true;
    showsRounds_ = open_ && played_ != kRoundsPerPeriod;
    if (showsRounds_) RoundCounter->setText(std::to_string(kRoundsPerPeriod - played_));
    RoundCounter->setActive(showsRounds_);
    timerBtn->setActive(!showsRounds_);
}

bool DailyQuizItem::countdownOver() const {
    const auto& clock = TimerCounter::Clock(world());
    return !daily::CountdownRunning(servertime::Parts(clock.CurrantTime, clock.TargetTime));
}

void DailyQuizItem::update() {
    const auto& record = SpaceScreenStatics::Record(world());
    if (!decided_ || record.isDailyRoundDone != open_ || record.DailyRoundCounter != played_)
        decide();
    // The countdown: left as it was once the target is reached (the last text stays).
    const auto& clock = TimerCounter::Clock(world());
    const SpanParts left = servertime::Parts(clock.CurrantTime, clock.TargetTime);
    if (daily::CountdownRunning(left)) Timer->setText(daily::CountdownText(left));
}

}  // namespace kw
