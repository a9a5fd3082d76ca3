#include "game/share/RateUs_panel.hpp"

#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/Screen.hpp"
#include "game/engine/World.hpp"
#include "game/model/SettingsKeys.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(RateUs_panel);

namespace {
View& within(View& panel, const char* name, ViewKind kind, const std::string& screen) {
    View* v = panel.find(name);
    if (!v || v->kind() != kind) throw MissingView(screen, name, "needed by RateUs_panel");
    return *v;
}
}  // namespace

RateUs_panel::RateUs_panel(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params) {}

void RateUs_panel::bind() {
    slider = &within(*host(), "slider", ViewKind::Slider, screen().name());
    Rateus_btn = &within(*host(), "Rateus_btn", ViewKind::Button, screen().name());
    slider->onValueChanged.add([this](float) { Change_Slider_value(); });
    Rateus_btn->onClick.add([this] { RateUsBtn(); });
}

void RateUs_panel::start() {
    Change_Slider_value();
}

void RateUs_panel::update() {
    if (world().backReleased()) host()->setActive(false);
}

void RateUs_panel::Change_Slider_value() {
    Rateus_btn->setInteractable(slider->value() >= kLowestRating);
}

void RateUs_panel::RateUsBtn() {
    world().device().openUrl(world().settings().getString(keywords::UpdateLink, ""));
    world().settings().setString(keys::RateUs, "Yes");
    host()->setActive(false);
}

}  // namespace kw
