#pragma once
#include <string>

namespace kw {
class View;

namespace hindi {
// Writes a Hindi label given in Unicode Devanagari. This is the one place through which
// Hindi labels reach their views, so the conversion to the legacy Hindi face (and that
// face) plugs in here; until it exists the Unicode text is shown as it is, in the
// default face, which draws Devanagari.
void SetLabel(View& label, const std::string& unicodeText);

// The text SetLabel writes for a Unicode label.
std::string LabelText(const std::string& unicodeText);
}  // namespace hindi

}  // namespace kw
