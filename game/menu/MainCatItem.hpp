#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "game/engine/Behaviour.hpp"

namespace kw {

// One main-category button of the category list (on the root of the template
// "mainCatItem"): its button "MainCatItem_btn" asks for the category's sub-categories.
class MainCatItem : public Behaviour {
  public:
    MainCatItem(World& world, View* host, const nlohmann::json& params);

    std::string MaincatId;  // empty until the list sets it

    // "reqSubCategoryList" for this category.
    void ButtonClicked();

    void bind() override;
    void start() override;

  private:
    View* button_ = nullptr;
};

}  // namespace kw
