#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/engine/Behaviour.hpp"
#include "game/platform/Image.hpp"
#include "game/quiz/PagerMath.hpp"

namespace kw {

struct PointerEvent;

// A page-snapping pager on a scroll view: lays its content's children out as pages,
// follows drags, snaps to the nearest page or, after a fast swipe, to the next or previous
// one, animates toward the chosen page and marks the page dots. ScrollSnapRect and
// ScrollSnapRectAuto are the two kinds; each keeps its own selected page.
//
// The scroll view's design data: "horizontal" (default true), "vertical" (default false),
// "viewport": {"width", "height"} in design pixels. Its content is the view named by the
// parameter "content", else its first child. Drag deltas are taken in the content's axes;
// the pager moves the content with the drag.
//
// Design parameters: "startingPage" (0), "fastSwipeThresholdTime" (seconds, 0.3),
// "fastSwipeThresholdDistance" (100), "decelerationRate" (10), "unselectedPage" and
// "selectedPage" (dot pictures, asset paths), "pageSelectionIcons" (the view whose children
// are the dots, one per page).
class ScrollSnapRectBase : public Behaviour {
  public:
    ScrollSnapRectBase(World& world, View* host, const nlohmann::json& params);

    // Settings.
    int startingPage = 0;
    double fastSwipeThresholdTime = 0.3;
    int fastSwipeThresholdDistance = 100;
    double decelerationRate = 10;
    platform::Image unselectedPage;
    platform::Image selectedPage;
    View* pageSelectionIcons = nullptr;

    // Working state.
    int _fastSwipeThresholdMaxLimit = 0;
    View* _container = nullptr;
    bool _horizontal = true;
    int _pageCount = 0;
    bool _lerp = false;
    PagerPoint _lerpTo;
    std::vector<PagerPoint> _pagePositions;
    bool _dragging = false;
    double _timeStamp = 0;
    PagerPoint _startPosition;
    bool _showPageSelection = false;
    int _previousPageSelectionIndex = -1;
    std::vector<View*> _pageSelectionImages;

    // The selected page of this kind of pager.
    virtual int& CurrentPage() = 0;

    // Counts the pages again and lays them out, jumps to startingPage and sets the dots
    // up (run once at start; again after the pages changed).
    void Relayout();
    void LerpToPage(int page);
    void SetPage(int page);
    int GetNearestPage();
    void NextScreen();
    void PreviousScreen();
    PagerPoint ContentPosition() const;

    void OnBeginDrag(const PointerEvent& e);
    void OnDrag(const PointerEvent& e);
    void OnEndDrag(const PointerEvent& e);

    void bind() override;
    void start() override;
    void update() override;

  protected:
    void SetPageSelection(int page);

  private:
    void InitPageSelection();
    View* scroll_ = nullptr;
    bool vertical_ = false;
    bool horizontalSetting_ = true;
    int viewportWidth_ = 0;
    int viewportHeight_ = 0;
};

}  // namespace kw
