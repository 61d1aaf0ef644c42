#pragma once

#include "platform/base/Vector3.h"

namespace jp {

// An axis-aligned box in world units, held as its centre and half-size (extents).
struct Bounds {
    Vector3 centre{};
    Vector3 extents{};

    static constexpr Bounds fromMinMax(Vector3 min, Vector3 max) {
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }

    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr Vector3 min() const { return centre - extents; }
    constexpr Vector3 max() const { return centre + extents; }
    // Overlap in x and y only: the game is flat and z merely orders drawing.
    constexpr bool intersects2D(const Bounds& o) const {
        return min().x <= o.max().x && o.min().x <= max().x && min().y <= o.max().y && o.min().y <= max().y;
    }
};

} // namespace jp
