#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "game/engine/Behaviour.hpp"

namespace kw {

// One entry of the partner banner list (a copy of the banner template): the partner's picture
// and the banner's id for the click counter. Its button runs the tap action the list gave it.
//
// Design parameters: "BannerImg" (the image view, carrying a picture view that loads from an
// address), "button" (the entry's button; default the view it is on), "label" (optional text
// view that shows the partner's name).
class MoreGameBannerItem : public Behaviour {
  public:
    MoreGameBannerItem(World& world, View* host, const nlohmann::json& params);

    // The entry of `view`, or nullptr.
    static MoreGameBannerItem* On(View& view);

    View* BannerImg = nullptr;
    View* button = nullptr;
    View* label = nullptr;
    std::string Sku_Name;
    std::function<void()> onTap;

    // The picture to load, set before the entry is first shown.
    void SetPicture(const std::string& url);

    void bind() override;
};

}  // namespace kw
