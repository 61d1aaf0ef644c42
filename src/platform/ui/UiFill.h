#pragma once

#include <vector>

#include "platform/base/UiRect.h"

namespace jp {

// How a partly filled image shows its fill amount.
// - Horizontal: a strip from the left (origin Left) or the right (origin Right).
// - Vertical: a strip from the bottom (origin Bottom) or the top (origin Top).
// - Radial360: a sweep about the centre, starting at the origin's side of the image
//   and turning clockwise or counter-clockwise.
// For the linear methods Left and Bottom both mean "from the low end", Right and Top
// "from the high end".
enum class FillMethod { Horizontal, Vertical, Radial360 };
enum class FillOrigin { Bottom, Right, Top, Left };

// The fill's geometry, independent of drawing: the shown part of an image as
// rectangles of its unit square ((0, 0) bottom left, (1, 1) top right).
class UiFill {
public:
    // Writes the pieces that show `amount` (0..1, clamped) into `out`, which is cleared
    // first (no allocation once it has grown). A radial fill is cut into `bands`
    // horizontal bands (at least 2), each showing up to two spans, so more bands give
    // a smoother edge. Nothing for an amount of 0; the whole square for 1.
    static void pieces(FillMethod method, FillOrigin origin, bool clockwise, float amount, int bands,
                       std::vector<UiRect>& out);

    // Whether a point of the unit square is inside a radial fill: the sweep from the
    // origin's side over amount * 360 degrees. The centre counts as inside.
    static bool radialContains(FillOrigin origin, bool clockwise, float amount, float u, float v);
};

} // namespace jp
