#include "game/quiz/ScrollSnapRectAuto.hpp"

#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/World.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(ScrollSnapRectAuto);

ScrollSnapRectAuto::ScrollSnapRectAuto(World& world, View* host, const nlohmann::json& params)
    : ScrollSnapRectBase(world, host, params) {
    SwipTime = params.value("SwipTime", 3.0);
}

int& ScrollSnapRectAuto::CurrentPage() {
    return world().shared<ScrollSnapRectAutoStatics>()._currentPage;
}

void ScrollSnapRectAuto::start() {
    ScrollSnapRectBase::start();
    if (SwipTime > 0) invokeRepeating(SwipTime, SwipTime, [this] { AutoMove(); });
}

void ScrollSnapRectAuto::AutoMove() {
    const int page = CurrentPage();
    if (page == 0) {
        flag = true;
        NextScreen();
    } else if (page == _pageCount - 1) {
        flag = false;
        PreviousScreen();
    } else if (flag) {
        NextScreen();
    } else {
        PreviousScreen();
    }
}

}  // namespace kw
