#pragma once
#include <vector>

namespace kw {

// A point of the pager's content space.
struct PagerPoint {
    float x = 0;
    float y = 0;
    bool operator==(const PagerPoint&) const = default;
};

// Where the content and its pages go for `count` pages of size `size` (the viewport's
// width, or height when vertical, truncated to a whole number). Halves are whole numbers
// rounded toward zero.
struct PagerLayout {
    int pageSize = 0;                   // also the largest distance a fast swipe may cover
    PagerPoint content;                 // the content's own position
    std::vector<PagerPoint> pages;      // where each page sits inside the content
    std::vector<PagerPoint> positions;  // the content position that shows each page
};
PagerLayout LayOutPages(int size, int count, bool horizontal);

// The page whose content position is nearest (squared distance) to `at`; the lower index
// on equal distances; `fallback` when there are no pages.
int NearestPage(const std::vector<PagerPoint>& positions, PagerPoint at, int fallback);

// `page` clamped to [0, count - 1] (0 with no pages).
int ClampPage(int page, int count);

// The drag distance that decides a swipe: start x - current x when horizontal, current y -
// start y when vertical (positive toward the next page).
float SwipeDistance(PagerPoint start, PagerPoint now, bool horizontal);

// A fast swipe: quicker than `thresholdTime` seconds, longer than `thresholdDistance`
// and shorter than `maxLimit` (the page size).
bool IsFastSwipe(double seconds, float distance, double thresholdTime, int thresholdDistance,
                 int maxLimit);

// One frame of the animation toward `target`: moves `at` by min(rate x dt, 1) of the way;
// lands exactly on the target (and reports arrival) once the squared distance is below
// 0.25.
PagerPoint LerpStep(PagerPoint at, PagerPoint target, double rate, double dt, bool& arrived);

}  // namespace kw
