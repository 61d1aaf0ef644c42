#pragma once

#include "platform/base/Vector2.h"

namespace jp {

// An axis-aligned rectangle with y pointing up: x, y name its lower-left corner. Widget
// rects are in reference pixels of their own space; screen rects in game-area pixels
// with the origin at the bottom left, as Input reports touches.
struct UiRect {
    float x = 0, y = 0, w = 0, h = 0;

    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + w, y + h}; }
    constexpr Vector2 size() const { return {w, h}; }
    constexpr Vector2 centre() const { return {x + w * 0.5f, y + h * 0.5f}; }
    constexpr bool empty() const { return !(w > 0 && h > 0); }
    // Lower and left edges inside, upper and right edges outside, so that neighbouring
    // rects never both claim a point.
    constexpr bool contains(Vector2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    constexpr bool operator==(const UiRect&) const = default;
};

} // namespace jp
