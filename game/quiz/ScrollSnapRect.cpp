#include "game/quiz/ScrollSnapRect.hpp"

#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/Screen.hpp"
#include "game/engine/View.hpp"
#include "game/engine/World.hpp"
#include "game/model/StageData.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(ScrollSnapRect);

ScrollSnapRect::ScrollSnapRect(World& world, View* host, const nlohmann::json& params)
    : ScrollSnapRectBase(world, host, params) {}

ScrollSnapRect* ScrollSnapRect::On(View& view) {
    if (!view.screen()) return nullptr;
    for (const auto& b : view.screen()->behaviours())
        if (b->host() == &view && !b->destroyed())
            if (auto* pager = dynamic_cast<ScrollSnapRect*>(b.get())) return pager;
    return nullptr;
}

int& ScrollSnapRect::CurrentPage() {
    return world().shared<ScrollSnapRectStatics>()._currentPage;
}

void ScrollSnapRect::bind() {
    ScrollSnapRectBase::bind();
    const std::string prev = params().value("prevButton", "");
    const std::string next = params().value("nextButton", "");
    prevButton = prev.empty() ? nullptr : &screen().button(prev);
    nextButton = next.empty() ? nullptr : &screen().button(next);
    if (prevButton) prevButton->onClick.add([this] { PreviousScreen(); });
    if (nextButton) nextButton->onClick.add([this] { NextScreen(); });
}

void ScrollSnapRect::update() {
    ScrollSnapRectBase::update();
    const int page = CurrentPage();
    const int last = static_cast<int>(_container->children().size()) - 1;
    if (prevButton && prevButton->child(0)) prevButton->child(0)->setActive(page != 0);
    if (nextButton && nextButton->child(0)) nextButton->child(0)->setActive(page != last);
}

}  // namespace kw
