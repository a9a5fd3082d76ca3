#pragma once
#include <string>
#include <vector>

#include "game/engine/Behaviour.hpp"
#include "game/platform/Image.hpp"

namespace kw {

// Swaps whole sets of pictures and texts by the stored language, each time its view is
// shown. Design parameters (view names are looked up below its own view first, then on
// the screen, so one on a template's entry fills that entry; the arrays of a pair have
// equal length, else the screen fails to load):
//   "UiImage": ["<image view>", ...], "EngUI": ["<asset path>", ...], "HindiUI": [...]
//   "UiText":  ["<text view>", ...],  "EngTxt": ["<English>", ...],  "HindTxt": [...]
// Hindi texts are Unicode Devanagari and reach their views through hindi::SetLabel.
class ChangeLanguage : public Behaviour {
  public:
    ChangeLanguage(World& world, View* host, const nlohmann::json& params);

    std::vector<View*> UiImage;
    std::vector<platform::Image> EngUI, HindiUI;
    std::vector<View*> UiText;
    std::vector<std::string> EngTxt, HindTxt;

    void ChangeUIImage();

    void bind() override;
    void onEnable() override;
};

}  // namespace kw
