#include "game/hindi/HindiLabel.hpp"

#include "game/engine/View.hpp"
#include "game/hindi/UnicodeToKrutidev.hpp"

namespace kw::hindi {

std::string LabelText(const View& label, const std::string& unicodeText) {
    return label.font() == LegacyFace ? UnicodeToKrutidev::UnicodeToKrutiDev(unicodeText)
                                      : unicodeText;
}

void SetLabel(View& label, const std::string& unicodeText) {
    label.setText(LabelText(label, unicodeText));
}

void ConvertLabel(View& label) {
    if (label.font() == LegacyFace) return;
    const std::string converted = UnicodeToKrutidev::UnicodeToKrutiDev(label.text());
    label.setFont(LegacyFace);
    label.setText(converted);
}

}  // namespace kw::hindi
