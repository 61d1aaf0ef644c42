#pragma once

#include <cmath>

#include "platform/base/Vector2.h"

namespace jp {

// A 2D affine map, x' = a*x + c*y + tx and y' = b*x + d*y + ty. Widgets chain these
// from their own space up to the screen, so rotation and scale of any ancestor apply.
struct UiAffine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // Translate, then rotate (degrees, counter-clockwise), then scale: the usual order
    // of a transform applied to a point of the child's space.
    static UiAffine trs(Vector2 translation, float degrees, Vector2 scale) {
        const float r = degrees * 0.017453292f;
        const float cs = degrees == 0.0f ? 1.0f : std::cos(r);
        const float sn = degrees == 0.0f ? 0.0f : std::sin(r);
        return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, translation.x, translation.y};
    }

    Vector2 apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    // This map after `inner`: (m * inner).apply(p) == m.apply(inner.apply(p)).
    UiAffine operator*(const UiAffine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }

    float determinant() const { return a * d - b * c; }

    // False, leaving `out` alone, when the map squashes space flat (a zero scale).
    bool inverse(UiAffine& out) const {
        const float det = determinant();
        if (det == 0.0f || !std::isfinite(det)) return false;
        const float inv = 1.0f / det;
        out = {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
        return true;
    }

    // The rotation (degrees, counter-clockwise) and the two scales (positive) this map
    // applies, read as rotate-after-scale. Exact unless a rotated child sits under a
    // parent scaled unevenly, where the skew is dropped. A mirrored map reads as its
    // unmirrored rotation, since mirroring is taken to be across x.
    float rotationDegrees() const {
        return (determinant() < 0 ? std::atan2(-b, -a) : std::atan2(b, a)) * 57.29578f;
    }
    float scaleX() const { return std::hypot(a, b); }
    float scaleY() const {
        const float sx = scaleX();
        return sx == 0.0f ? std::hypot(c, d) : std::fabs(determinant()) / sx;
    }
};

} // namespace jp
