#include "game/quiz/PagerMath.hpp"

#include <algorithm>
#include <cmath>

namespace kw {

PagerLayout LayOutPages(int size, int count, bool horizontal) {
    PagerLayout out;
    out.pageSize = size;
    const int n = std::max(count, 0);
    const int total = n * size;
    // C++ integer division truncates toward zero, as the layout wants.
    const int halfTotal = total / 2;
    const int halfPage = size / 2;
    if (horizontal)
        out.content = {static_cast<float>(halfTotal), 0};
    else
        out.content = {0, static_cast<float>(halfTotal)};
    for (int i = 0; i < n; ++i) {
        PagerPoint page = horizontal
                              ? PagerPoint{static_cast<float>(halfPage - halfTotal + i * size), 0}
                              : PagerPoint{0, static_cast<float>(halfTotal - halfPage - i * size)};
        out.pages.push_back(page);
        out.positions.push_back({-page.x, -page.y});
    }
    return out;
}

int NearestPage(const std::vector<PagerPoint>& positions, PagerPoint at, int fallback) {
    int nearest = fallback;
    float best = 0;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const float dx = positions[i].x - at.x;
        const float dy = positions[i].y - at.y;
        const float d = dx * dx + dy * dy;
        if (i == 0 || d < best) {
            best = d;
            nearest = static_cast<int>(i);
        }
    }
    return nearest;
}

int ClampPage(int page, int count) {
    if (count <= 0) return 0;
    return std::clamp(page, 0, count - 1);
}

float SwipeDistance(PagerPoint start, PagerPoint now, bool horizontal) {
    return horizontal ? start.x - now.x : now.y - start.y;
}

bool IsFastSwipe(double seconds, float distance, double thresholdTime, int thresholdDistance,
                 int maxLimit) {
    const float size = std::fabs(distance);
    return seconds < thresholdTime && size > static_cast<float>(thresholdDistance) &&
           size < static_cast<float>(maxLimit);
}

PagerPoint LerpStep(PagerPoint at, PagerPoint target, double rate, double dt, bool& arrived) {
    const float f = static_cast<float>(std::clamp(std::min(rate * dt, 1.0), 0.0, 1.0));
    PagerPoint next{at.x + (target.x - at.x) * f, at.y + (target.y - at.y) * f};
    const float dx = target.x - next.x;
    const float dy = target.y - next.y;
    arrived = dx * dx + dy * dy < 0.25f;
    return arrived ? target : next;
}

}  // namespace kw
