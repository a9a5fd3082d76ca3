#include "game/shell/ComingSoon.hpp"

#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/Screen.hpp"
#include "game/engine/View.hpp"
#include "game/engine/World.hpp"
#include "game/model/Language.hpp"
#include "game/shell/HindiLabel.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(ComingSoon);

ComingSoon::ComingSoon(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params) {}

View* ComingSoon::lookUp(const char* key) const {
    const auto it = params().find(key);
    if (it == params().end()) return nullptr;
    if (!it->is_string()) throw MissingView(screen().name(), key, "ComingSoon: a view name");
    const std::string name = it->get<std::string>();
    if (View* below = host() ? host()->find(name) : nullptr) return below;
    return &screen().view(name);
}

void ComingSoon::bind() {
    button_ = lookUp("button");
    if (!button_) button_ = host();
    label_ = lookUp("label");
    if (label_ && label_->kind() != ViewKind::Text)
        throw MissingView(screen().name(), label_->name(), "ComingSoon: the label is a text");

    ready_ = true;
    if (auto it = params().find("screen"); it != params().end() && it->is_string())
        ready_ = ready_ && world().hasScreen(it->get<std::string>());
    if (auto it = params().find("behaviour"); it != params().end() && it->is_string())
        ready_ = ready_ && BehaviourRegistry::global().has(it->get<std::string>());

    if (label_) label_->setActive(!ready_);
    if (!ready_ && button_) button_->setInteractable(false);
}

void ComingSoon::awake() {
    // The label reads in the shown language even while it stays hidden (a ready entry).
    if (!label_) return;
    if (language::IsHindi(world()))
        hindi::SetLabel(*label_, kHindi);
    else
        label_->setText(kEnglish);
}

void ComingSoon::update() {
    // The entry's own controller may make it usable when it starts: it stays closed.
    if (!ready_ && button_ && button_->interactable()) button_->setInteractable(false);
}

}  // namespace kw
