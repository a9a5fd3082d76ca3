#include "game/quiz/ScrollSnapRectBase.hpp"

#include <cmath>

#include "game/engine/Screen.hpp"
#include "game/engine/View.hpp"
#include "game/engine/World.hpp"

namespace kw {

namespace {

platform::Image picture(const nlohmann::json& params, const char* key) {
    const auto it = params.find(key);
    if (it == params.end() || !it->is_string() || it->get<std::string>().empty()) return {};
    return {"asset:" + it->get<std::string>()};
}

int whole(const nlohmann::json& object, const char* key, int fallback) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number()) return fallback;
    return static_cast<int>(std::trunc(it->get<double>()));
}

}  // namespace

ScrollSnapRectBase::ScrollSnapRectBase(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params) {
    startingPage = params.value("startingPage", 0);
    fastSwipeThresholdTime = params.value("fastSwipeThresholdTime", 0.3);
    fastSwipeThresholdDistance = params.value("fastSwipeThresholdDistance", 100);
    decelerationRate = params.value("decelerationRate", 10.0);
    unselectedPage = picture(params, "unselectedPage");
    selectedPage = picture(params, "selectedPage");
}

void ScrollSnapRectBase::bind() {
    scroll_ = &screen().scroll(host()->name());
    const auto& data = scroll_->data();
    horizontalSetting_ = data.is_object() ? data.value("horizontal", true) : true;
    vertical_ = data.is_object() ? data.value("vertical", false) : false;
    if (data.is_object() && data.contains("viewport") && data["viewport"].is_object()) {
        viewportWidth_ = whole(data["viewport"], "width", 0);
        viewportHeight_ = whole(data["viewport"], "height", 0);
    }
    const std::string content = params().value("content", "");
    if (!content.empty())
        _container = &screen().view(content);
    else if (scroll_->child(0))
        _container = scroll_->child(0);
    else
        throw MissingView(screen().name(), host()->name() + "/<content>",
                          "the pager's scroll view has no content");
    const std::string icons = params().value("pageSelectionIcons", "");
    pageSelectionIcons = icons.empty() ? nullptr : screen().find(icons);

    scroll_->onBeginDrag.add([this](const PointerEvent& e) { OnBeginDrag(e); });
    scroll_->onDrag.add([this](const PointerEvent& e) { OnDrag(e); });
    scroll_->onEndDrag.add([this](const PointerEvent& e) { OnEndDrag(e); });
}

void ScrollSnapRectBase::start() {
    if (horizontalSetting_ && !vertical_)
        _horizontal = true;
    else if (!horizontalSetting_ && vertical_)
        _horizontal = false;
    else {
        world().log().write(
            "Confusing setting of horizontal/vertical direction. Default set to horizontal.");
        _horizontal = true;
    }
    Relayout();
}

void ScrollSnapRectBase::Relayout() {
    _pageCount = static_cast<int>(_container->children().size());
    const int size = _horizontal ? viewportWidth_ : viewportHeight_;
    const PagerLayout layout = LayOutPages(size, _pageCount, _horizontal);
    _fastSwipeThresholdMaxLimit = layout.pageSize;
    _container->setPosition(layout.content.x, layout.content.y);
    for (int i = 0; i < _pageCount; ++i)
        _container->child(static_cast<std::size_t>(i))
            ->setPosition(layout.pages[static_cast<std::size_t>(i)].x,
                          layout.pages[static_cast<std::size_t>(i)].y);
    _pagePositions = layout.positions;
    _lerp = false;
    SetPage(startingPage);
    InitPageSelection();
    SetPageSelection(CurrentPage());
}

void ScrollSnapRectBase::InitPageSelection() {
    _pageSelectionImages.clear();
    _previousPageSelectionIndex = -1;
    _showPageSelection = !unselectedPage.empty() && !selectedPage.empty();
    if (!_showPageSelection) return;
    if (!pageSelectionIcons ||
        static_cast<int>(pageSelectionIcons->children().size()) != _pageCount) {
        world().log().write(
            "Different count of pages and selection icons - will not show page selection");
        _showPageSelection = false;
        return;
    }
    for (int i = 0; i < _pageCount; ++i) {
        View* dot = pageSelectionIcons->child(static_cast<std::size_t>(i));
        if (dot->kind() != ViewKind::Image) {
            world().log().write("Page selection icon at position " + std::to_string(i) +
                                " is missing Image component");
            dot = nullptr;
        }
        _pageSelectionImages.push_back(dot);
    }
}

void ScrollSnapRectBase::SetPageSelection(int page) {
    if (!_showPageSelection || _previousPageSelectionIndex == page) return;
    auto at = [this](int i) -> View* {
        if (i < 0 || i >= static_cast<int>(_pageSelectionImages.size())) return nullptr;
        return _pageSelectionImages[static_cast<std::size_t>(i)];
    };
    if (View* previous = at(_previousPageSelectionIndex)) previous->setImage(unselectedPage);
    if (View* now = at(page)) now->setImage(selectedPage);
    _previousPageSelectionIndex = page;
}

PagerPoint ScrollSnapRectBase::ContentPosition() const {
    return {_container->posX(), _container->posY()};
}

void ScrollSnapRectBase::SetPage(int page) {
    page = ClampPage(page, _pageCount);
    if (page < static_cast<int>(_pagePositions.size()))
        _container->setPosition(_pagePositions[static_cast<std::size_t>(page)].x,
                                _pagePositions[static_cast<std::size_t>(page)].y);
    CurrentPage() = page;
}

void ScrollSnapRectBase::LerpToPage(int page) {
    if (_pageCount <= 0) return;
    page = ClampPage(page, _pageCount);
    _lerpTo = _pagePositions[static_cast<std::size_t>(page)];
    _lerp = true;
    CurrentPage() = page;
}

int ScrollSnapRectBase::GetNearestPage() {
    return NearestPage(_pagePositions, ContentPosition(), CurrentPage());
}

void ScrollSnapRectBase::NextScreen() {
    LerpToPage(CurrentPage() + 1);
}

void ScrollSnapRectBase::PreviousScreen() {
    LerpToPage(CurrentPage() - 1);
}

void ScrollSnapRectBase::update() {
    if (!_lerp) return;
    bool arrived = false;
    const PagerPoint next =
        LerpStep(ContentPosition(), _lerpTo, decelerationRate, world().deltaTime(), arrived);
    _container->setPosition(next.x, next.y);
    if (arrived) _lerp = false;  // the scroll view keeps no velocity of its own
    if (_showPageSelection) SetPageSelection(GetNearestPage());
}

void ScrollSnapRectBase::OnBeginDrag(const PointerEvent&) {
    _lerp = false;
    _dragging = false;
    // A drag that ends without moving snaps back instead of reusing an old start.
    _startPosition = ContentPosition();
    _timeStamp = world().scheduler().realtime();
}

void ScrollSnapRectBase::OnDrag(const PointerEvent& e) {
    const bool first = !_dragging;
    if (first) {
        _dragging = true;
        _timeStamp = world().scheduler().realtime();
        _startPosition = ContentPosition();
    }
    // The scroll view's own part: the content follows the pointer along the pager's axis.
    const PagerPoint at = ContentPosition();
    if (_horizontal)
        _container->setPosition(at.x + e.dx, at.y);
    else
        _container->setPosition(at.x, at.y + e.dy);
    if (!first && _showPageSelection) SetPageSelection(GetNearestPage());
}

void ScrollSnapRectBase::OnEndDrag(const PointerEvent&) {
    const float d = SwipeDistance(_startPosition, ContentPosition(), _horizontal);
    const double elapsed = world().scheduler().realtime() - _timeStamp;
    if (IsFastSwipe(elapsed, d, fastSwipeThresholdTime, fastSwipeThresholdDistance,
                    _fastSwipeThresholdMaxLimit)) {
        if (d > 0)
            NextScreen();
        else
            PreviousScreen();
    } else {
        LerpToPage(GetNearestPage());
    }
    _dragging = false;
}

}  // namespace kw
