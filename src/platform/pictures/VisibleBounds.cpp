#include "platform/pictures/VisibleBounds.h"

#include <algorithm>

namespace jp {

TexelRect visibleBounds(const Bitmap& bitmap) {
    const auto alpha = [&](int x, int y) { return bitmap.pixel(x, y)[3]; };
    const auto rowCovered = [&](int y) {
        for (int x = 0; x < bitmap.width; ++x) {
            if (alpha(x, y) != 0) return true;
        }
        return false;
    };
    // Rows from each end, then in the rows between only the columns not yet known to
    // be covered: most pictures are read once, not whole.
    int y0 = 0;
    while (y0 < bitmap.height && !rowCovered(y0)) ++y0;
    if (y0 == bitmap.height) return {0, 0, 1, 1};
    int y1 = bitmap.height - 1;
    while (!rowCovered(y1)) --y1;
    int x0 = bitmap.width - 1, x1 = 0;
    for (int y = y0; y <= y1; ++y) {
        for (int x = 0; x < x0; ++x) {
            if (alpha(x, y) != 0) {
                x0 = x;
                break;
            }
        }
        for (int x = bitmap.width - 1; x > x1; --x) {
            if (alpha(x, y) != 0) {
                x1 = x;
                break;
            }
        }
    }
    x0 = std::max(x0 - 1, 0);
    y0 = std::max(y0 - 1, 0);
    x1 = std::min(x1 + 1, bitmap.width - 1);
    y1 = std::min(y1 + 1, bitmap.height - 1);
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

} // namespace jp
