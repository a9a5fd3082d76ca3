/*
 * Fills one entry of the level list and passes a tap on it to LogoQuiz. bind finds the entry's own
 * views and must run before Show, which sets them for a completed, current or locked level and
 * stores the index and the lock flag. OpenLevel reads these two when the button is tapped.
 */
#include "game/logoquiz/LogoQuizLevelitem.hpp"

#include <algorithm>

#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/Screen.hpp"
#include "game/engine/View.hpp"
#include "game/engine/World.hpp"
#include "game/logoquiz/LogoQuiz.hpp"
#include "game/shell/ShellTargets.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(LogoQuizLevelitem);

namespace {
constexpr int kLogosPerLevel = 10;  // the counter reads "n/10"

// Searches below the entry and not the whole screen, as the entries made from one template share
// their view names. A view of the wrong kind counts as missing and throws, so the pointers set in
// bind are not null.
View& below(View& entry, const char* name, ViewKind kind, const std::string& screen) {
    View* v = entry.find(name);
    if (!v || v->kind() != kind) throw MissingView(screen, name, "needed by LogoQuizLevelitem");
    return *v;
}
}  // namespace

LogoQuizLevelitem::LogoQuizLevelitem(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params) {}

void LogoQuizLevelitem::bind() {
    const std::string& s = screen().name();
    Icon = &below(*host(), "LevelIcon", ViewKind::Image, s);
    Name = &below(*host(), "LevelName", ViewKind::Text, s);
    Counter = &below(*host(), "LevelCounter", ViewKind::Text, s);
    levelSlider = &below(*host(), "levelSlider", ViewKind::Slider, s);
    LockImg = &below(*host(), "LockImg", ViewKind::Image, s);
    Button = &below(*host(), "LevelItem_btn", ViewKind::Button, s);
    Button->onClick.add([this] { OpenLevel(); });
}

void LogoQuizLevelitem::Show(int index, const std::string& src, const std::string& name,
                             State state, int solved) {
    Index = index;
    // The picture is loaded by a separate behaviour on the icon's view, found here by its host.
    // Without one, src is not used.
    for (const auto& b : screen().behaviours())
        if (b->host() == Icon)
            if (auto* picture = dynamic_cast<PictureView*>(b.get())) picture->SetUrl(src);
    Icon->setActive(true);
    Name->setText(name);
    levelSlider->setRange(0, kLogosPerLevel);
    switch (state) {
        case State::Completed:
            // `solved` plays no part here, since it counts the logos of the current level only.
            levelSlider->setValue(kLogosPerLevel);
            Counter->setText(std::to_string(kLogosPerLevel) + "/" + std::to_string(kLogosPerLevel));
            Counter->setActive(true);
            LockImg->setActive(false);
            IsLock = false;
            break;
        case State::Current:
            // Keeps counter and bar in range: 12 shows as 10/10, -1 as 0/10.
            solved = std::clamp(solved, 0, kLogosPerLevel);
            levelSlider->setValue(static_cast<float>(solved));
            Counter->setText(std::to_string(solved) + "/" + std::to_string(kLogosPerLevel));
            Counter->setActive(true);
            LockImg->setActive(false);
            IsLock = false;
            Button->setInteractable(true);
            break;
        case State::Locked:
            levelSlider->setValue(0);
            LockImg->setActive(true);
            Counter->setActive(false);
            IsLock = true;
            Button->setInteractable(false);
            break;
    }
}

void LogoQuizLevelitem::OpenLevel() {
    // Holds even if a tap gets past the disabled button.
    if (IsLock) return;
    if (auto* quiz = LogoQuiz::inst(world())) quiz->OpenLevel(Index);
}

}  // namespace kw
