#pragma once
#include <nlohmann/json.hpp>

#include "game/quiz/ScrollSnapRectBase.hpp"

namespace kw {

// The selected page of the self-advancing pager (read by nothing else).
struct ScrollSnapRectAutoStatics {
    int _currentPage = 0;
};

// A pager that moves by itself every `SwipTime` seconds (first after `SwipTime`), back
// and forth: forward from the first page, backward from the last, on in its direction
// (`flag`, true = forward) in between.
//
// Design parameters besides the pager's: "SwipTime" (seconds, default 3).
class ScrollSnapRectAuto : public ScrollSnapRectBase {
  public:
    ScrollSnapRectAuto(World& world, View* host, const nlohmann::json& params);

    double SwipTime = 3;
    bool flag = true;

    int& CurrentPage() override;
    // One automatic move.
    void AutoMove();

    void start() override;
};

}  // namespace kw
