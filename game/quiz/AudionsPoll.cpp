#include "game/quiz/AudionsPoll.hpp"

#include <algorithm>

#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/Scheduler.hpp"
#include "game/engine/Screen.hpp"
#include "game/engine/View.hpp"
#include "game/engine/World.hpp"
#include "game/quiz/ManageQue.hpp"
#include "game/quiz/QuizText.hpp"
#include "game/shell/ShellTargets.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(AudionsPoll);

AudionsPoll::AudionsPoll(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params) {}

AudionsPoll* AudionsPoll::On(View& view) {
    if (!view.screen()) return nullptr;
    for (const auto& b : view.screen()->behaviours())
        if (b->host() == &view && !b->destroyed())
            if (auto* poll = dynamic_cast<AudionsPoll*>(b.get())) return poll;
    return nullptr;
}

void AudionsPoll::bind() {
    const char* bars[] = {"AudiLevel_A", "AudiLevel_B", "AudiLevel_C", "AudiLevel_D"};
    for (std::size_t i = 0; i < 4; ++i) AudiLevel[i] = &screen().image(bars[i]);
    Ok_btn = &screen().button("Ok_btn");
    Ok_btn->onClick.add([this] {
        host()->setActive(false);
        if (auto* round = ManageQue::Instance(world())) round->Start_Counter();
    });
}

void AudionsPoll::onEnable() {
    TimeCounter = 0;
    settled_ = false;
    if (togglesStarted_) return;
    togglesStarted_ = true;
    if (auto* audio = world().instance<AudioService>()) {
        audio->Stop("qui_bg");
        audio->M_Play("audincepoll");
    }
    const double firsts[] = {0.0, 0.2, 0.1, 0.4};
    for (std::size_t i = 0; i < 4; ++i)
        invokeRepeating(firsts[i], 0.3,
                        [this, i] { fakevalue[i] = fakevalue[i] > 0.5f ? 0.0f : 1.0f; });
}

void AudionsPoll::fixedUpdate() {
    const double dt = Scheduler::kFixedStep;
    TimeCounter += dt;
    if (TimeCounter < kFlickerSeconds) {
        for (std::size_t i = 0; i < 4; ++i) {
            View& bar = *AudiLevel[i];
            const float t = static_cast<float>(std::clamp(3.0 * dt, 0.0, 1.0));
            bar.setFillAmount(bar.fillAmount() + (fakevalue[i] - bar.fillAmount()) * t);
            if (View* label = bar.child(0)) label->setActive(false);
        }
        Ok_btn->setActive(false);
        return;
    }
    for (std::size_t i = 0; i < 4; ++i) {
        View& bar = *AudiLevel[i];
        const float step = static_cast<float>(3.0 * dt);
        const float delta = std::clamp(Values[i] - bar.fillAmount(), -step, step);
        bar.setFillAmount(bar.fillAmount() + delta);
        if (View* label = bar.child(0)) {
            label->setText(PollLabel(Values[i]));
            label->setActive(true);
        }
    }
    if (!settled_) {
        settled_ = true;
        if (auto* audio = world().instance<AudioService>()) {
            audio->S_Play("audincefinish");
            audio->M_Play("qui_bg");
        }
    }
    Ok_btn->setActive(true);
}

}  // namespace kw
