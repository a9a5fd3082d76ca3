#include "game/shell/TimerManager.hpp"

#include <cmath>
#include <cstdio>

#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/Screen.hpp"
#include "game/engine/View.hpp"
#include "game/engine/World.hpp"
#include "game/model/FieldReader.hpp"
#include "game/model/SettingsKeys.hpp"
#include "game/shell/ShellTargets.hpp"
#include "game/shell/TimerTargets.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(TimerManager);

namespace {
constexpr double kWarningSeconds = 5;
}

TimerManager::TimerManager(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params) {
    world.setInstance<TimerManager>(this);
}

TimerManager::~TimerManager() = default;

TimerManager* TimerManager::inst(World& world) {
    return world.instance<TimerManager>();
}

void TimerManager::bind() {
    Screen& s = screen();
    slider_ = &s.slider(params().value("slider", std::string("Timer_slider")));
    text_ = &s.text(params().value("text", std::string("Timer_txt")));
    warning_ = &s.view(params().value("warning", std::string("Timer_Warning")));
}

void TimerManager::start() {
    const auto stored =
        net::ParseInt32(world().settings().getString(keywords::RoundQuestionTimeLimit));
    const int limit = stored && *stored > 0 ? *stored : kDefaultLimit;
    timeLimit = limit;
    counter = limit + 1;
    char text[32];
    std::snprintf(text, sizeof text, "%g", counter);
    world().log().write(std::string("TimeCounter ") + text);
    slider_->setRange(0, static_cast<float>(limit));
    slider_->setValue(static_cast<float>(limit));
}

void TimerManager::StartTimer() {
    running = true;
    counter = timeLimit;
    if (auto* audio = world().instance<AudioService>()) audio->S_Play("countdowun");
}

void TimerManager::ReStartTimer() {
    running = true;
    counter = timeLimit;
    slider_->setValue(static_cast<float>(timeLimit));
    host()->play("ActiveCounter");
}

void TimerManager::StopTimer() {
    running = false;
}

void TimerManager::update() {
    if (!running) {
        warning_->setActive(false);
        return;
    }
    counter -= world().deltaTime();
    slider_->setValue(static_cast<float>(counter));
    text_->setText(std::to_string(static_cast<int>(std::trunc(counter))));
    if (counter <= 0) {
        running = false;
        warning_->setActive(false);
        expired();
        return;
    }
    warning_->setActive(counter < kWarningSeconds);
}

void TimerManager::expired() {
    if (world().screenName() == "DailyQuiz") {
        if (auto* round = world().instance<DailyRoundTimeout>()) round->NextQuestion();
    } else if (auto* match = world().instance<MatchTimeout>()) {
        match->TimeOut();
    }
}

}  // namespace kw
