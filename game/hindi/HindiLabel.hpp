#pragma once
#include <string>

namespace kw {
class View;

namespace hindi {
// The font choice of a label drawn in the legacy Hindi face (View::font()).
inline constexpr const char* LegacyFace = "legacy";

// Writes a Hindi label given in Unicode Devanagari. This is the one place through which
// Hindi labels reach their views. A label that its hindiGlyph has converted (it is drawn in
// the legacy face) gets the converted text, so that a later text reads right in that face;
// every other label gets the Unicode text, drawn in the default face.
void SetLabel(View& label, const std::string& unicodeText);

// The text SetLabel writes for a Unicode label on this view.
std::string LabelText(const View& label, const std::string& unicodeText);

// Converts the label's current text to the legacy face's characters and switches it to
// that face (hindiGlyph, once per start of its screen). A label already in that face is
// left alone, so a text is never converted twice.
void ConvertLabel(View& label);
}  // namespace hindi

}  // namespace kw
