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
// left alone, so a text is never converted twice, and so is a text the face cannot show
// (one with Latin letters, such as "Facebook से जारी रखें" or an English fallback): it stays
// Unicode, in the default face.
void ConvertLabel(View& label);

// Whether the legacy face can show a text once converted: it has no Latin letters but x.
bool LegacyFaceCanShow(const std::string& text);
}  // namespace hindi

}  // namespace kw
