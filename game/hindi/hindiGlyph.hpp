#pragma once
#include "game/engine/Behaviour.hpp"

namespace kw {

// A fixed UI label that is drawn in the legacy Hindi face when the game is in Hindi. When
// the label starts (the first frame its view is shown on its screen) and the stored
// language is "hindi", its text is converted once, at the end of that frame, and the
// label switches to the legacy face. In English it does nothing. The label is its own
// view, or the text view named by the design parameter "hindiText".
class hindiGlyph : public Behaviour {
  public:
    hindiGlyph(World& world, View* host, const nlohmann::json& params);

    View* hindiText = nullptr;

    void HindiConvert();

    void bind() override;
    void start() override;
};

}  // namespace kw
