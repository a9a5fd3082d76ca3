#include "game/hindi/hindiGlyph.hpp"

#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/Screen.hpp"
#include "game/model/Language.hpp"
#include "game/shell/HindiLabel.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(hindiGlyph);

hindiGlyph::hindiGlyph(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params) {}

void hindiGlyph::bind() {
    auto it = params().find("hindiText");
    hindiText =
        it != params().end() && it->is_string() ? &screen().text(it->get<std::string>()) : host();
    if (!hindiText || hindiText->kind() != ViewKind::Text)
        throw MissingView(screen().name(), hindiText ? hindiText->name() : "hindiText",
                          "hindiGlyph: the label must be a text view");
}

void hindiGlyph::start() {
    HindiConvert();
}

void hindiGlyph::HindiConvert() {
    if (!language::IsHindi(world())) return;
    // Other starts of this frame may still set the label (the language sets of the
    // screen): convert what it holds when the frame ends.
    atEndOfFrame([this] { hindi::ConvertLabel(*hindiText); });
}

}  // namespace kw
