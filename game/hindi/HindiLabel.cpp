#include "game/hindi/HindiLabel.hpp"

#include "game/engine/View.hpp"

namespace kw::hindi {

std::string LabelText(const std::string& unicodeText) {
    return unicodeText;
}

void SetLabel(View& label, const std::string& unicodeText) {
    label.setText(LabelText(unicodeText));
}

}  // namespace kw::hindi
