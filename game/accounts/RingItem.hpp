#pragma once
#include <string>

#include "game/engine/Behaviour.hpp"

namespace kw {

class GetImageFromUrl;

// One entry of the ring choice list (the template "RingItem"): a ring picture view
// (GetImageFromUrl on "RingItem_img") and a button ("RingItem_btn") that picks it.
class RingItem : public Behaviour {
  public:
    RingItem(World& world, View* host, const nlohmann::json& params);

    std::string picUrl;
    int index = 0;

    // The entry's picture view and its image.
    GetImageFromUrl* picture() const { return picture_; }
    View* image() const { return image_; }

    void ButtonClicked();

    void bind() override;
    void start() override;

  private:
    View* image_ = nullptr;
    View* button_ = nullptr;
    GetImageFromUrl* picture_ = nullptr;
};

}  // namespace kw
