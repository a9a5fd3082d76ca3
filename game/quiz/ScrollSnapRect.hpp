#pragma once
#include <nlohmann/json.hpp>

#include "game/quiz/ScrollSnapRectBase.hpp"

namespace kw {

// The stage pager: a ScrollSnapRectBase whose selected page, `_currentPage`
// (ScrollSnapRectStatics, class-wide), is the selected stage of the classic climb, with
// two arrow controls.
//
// Design parameters besides the pager's: "prevButton" and "nextButton" (view names; each
// arrow's first child is its visible arrow, hidden at the end it points past).
class ScrollSnapRect : public ScrollSnapRectBase {
  public:
    ScrollSnapRect(World& world, View* host, const nlohmann::json& params);

    // The pager on `view`, or nullptr.
    static ScrollSnapRect* On(View& view);

    View* prevButton = nullptr;
    View* nextButton = nullptr;

    int& CurrentPage() override;

    void bind() override;
    void update() override;
};

}  // namespace kw
