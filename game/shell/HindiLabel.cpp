#include "game/shell/HindiLabel.hpp"

#include "game/engine/View.hpp"
#include "game/shell/UnicodeToKrutidev.hpp"

namespace kw::hindi {

std::string LabelText(const View& label, const std::string& unicodeText) {
    return label.font() == LegacyFace && LegacyFaceCanShow(unicodeText)
               ? UnicodeToKrutidev::UnicodeToKrutiDev(unicodeText)
               : unicodeText;
}

void SetLabel(View& label, const std::string& unicodeText) {
    // A text the legacy face cannot show (Latin letters: an English message, a name) goes
    // back to the default face, as ConvertLabel would have left it.
    if (label.font() == LegacyFace && !LegacyFaceCanShow(unicodeText)) label.setFont("");
    label.setText(LabelText(label, unicodeText));
}

bool LegacyFaceCanShow(const std::string& text) {
    // The face holds Devanagari pieces at the Latin letters' positions; only x is mapped
    // (to the face's own x).
    for (char c : text)
        if (((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) && c != 'x') return false;
    return true;
}

void ConvertLabel(View& label) {
    if (label.font() == LegacyFace || !LegacyFaceCanShow(label.text())) return;
    const std::string converted = UnicodeToKrutidev::UnicodeToKrutiDev(label.text());
    label.setFont(LegacyFace);
    label.setText(converted);
}

}  // namespace kw::hindi
