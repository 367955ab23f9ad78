/*
 * Picks the display for a rectangle in two passes: the largest shared area wins, and the smallest
 * gap decides when nothing overlaps.
 */
#include "zwindow/Display.h"

#include <algorithm>

namespace ZWindow {
namespace {

int64_t sharedArea(const Rect& a, const Rect& b)
{
    // Widened to 64 bits before subtracting, so that far-apart coordinates cannot overflow.
    int64_t width = int64_t(std::min(a.right, b.right)) - std::max(a.left, b.left);
    int64_t height = int64_t(std::min(a.bottom, b.bottom)) - std::max(a.top, b.top);
    // Both sides are tested, since two negative ones would multiply to a positive area.
    return width > 0 && height > 0 ? width * height : 0;
}

// The squared length of the gap between the two rectangles (0 when they touch).
int64_t squaredGap(const Rect& a, const Rect& b)
{
    int64_t dx = std::max<int64_t>({int64_t(b.left) - a.right, int64_t(a.left) - b.right, 0});
    int64_t dy = std::max<int64_t>({int64_t(b.top) - a.bottom, int64_t(a.top) - b.bottom, 0});
    return dx * dx + dy * dy;
}

} // namespace

int nearestDisplay(const std::vector<Display>& displays, const Rect& rect)
{
    int best = -1;
    int64_t bestArea = 0;
    for (size_t i = 0; i < displays.size(); ++i) {
        int64_t area = sharedArea(displays[i].bounds, rect);
        // The strict comparison keeps the lower index on a tie and leaves best at -1 when edges
        // merely touch.
        if (area > bestArea) {
            bestArea = area;
            best = int(i);
        }
    }
    if (best >= 0)
        return best;
    int64_t bestGap = 0;
    for (size_t i = 0; i < displays.size(); ++i) {
        int64_t gap = squaredGap(displays[i].bounds, rect);
        // The first display is taken whatever its gap, so -1 comes back just for an empty list.
        if (best < 0 || gap < bestGap) {
            bestGap = gap;
            best = int(i);
        }
    }
    return best;
}

} // namespace ZWindow
