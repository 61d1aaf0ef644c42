/*
 * Works out where colliders are in the world and whether two of them overlap. A collider is first
 * reduced to a WorldShape, its centre and scaled size, and the static overlaps() compares two of
 * those without touching transforms again. Layers, masks and triggers play no part in the overlap
 * test.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/base/Assert.h"

#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace jp {

namespace {

// Measures from the circle's centre to the nearest point of the box; an axis on which the centre
// lies within the box adds 0. For half size (1, 1) at the origin, c (4, 5) and r 5, the gaps are 3
// and 4, and 25 < 25 fails: they only touch.
bool circleBox(Vector2 c, float r, Vector2 boxCentre, Vector2 half) {
    const float dx = std::max(std::abs(c.x - boxCentre.x) - half.x, 0.0f);
    const float dy = std::max(std::abs(c.y - boxCentre.y) - half.y, 0.0f);
    return dx * dx + dy * dy < r * r;
}

} // namespace

void Collider::setLayer(uint32_t layer, uint32_t mask) {
    JP_ASSERT(std::has_single_bit(layer), "Collider::setLayer: a layer is one bit (1u << n); several bits belong in the mask");
    layer_ = layer;
    mask_ = mask;
}

Vector2 Collider::worldCentre() const { return transform().transformPoint(Vector3(offset)).xy(); }

float CircleCollider::worldRadius() const { return radiusAt(transform().lossyScale()); }

// Absolute values keep a mirrored object's radius positive: radius 0.5 at scale (-2, 1) gives 1.
float CircleCollider::radiusAt(Vector3 scale) const { return radius * std::max(std::abs(scale.x), std::abs(scale.y)); }

Vector2 BoxCollider::worldHalfSize() const { return halfSizeAt(transform().lossyScale()); }

Vector2 BoxCollider::halfSizeAt(Vector3 scale) const {
    return {size.x * std::abs(scale.x) * 0.5f, size.y * std::abs(scale.y) * 0.5f};
}

Collider::WorldShape Collider::worldShape() const {
    Vector3 scale;
    // The same call fills `scale`, which the size below needs.
    WorldShape s{shape(), transform().transformPoint(Vector3(offset), scale).xy(), 0.0f, {}};
    // The casts trust shape(): whatever reports Circle must be a CircleCollider, and anything else
    // a BoxCollider.
    if (s.shape == Shape::Circle) s.radius = static_cast<const CircleCollider&>(*this).radiusAt(scale);
    else s.halfSize = static_cast<const BoxCollider&>(*this).halfSizeAt(scale);
    return s;
}

bool Collider::overlaps(const Collider& other) const { return overlaps(worldShape(), other.worldShape()); }

// Touching edges do not overlap: the shapes must share some area.
bool Collider::overlaps(const WorldShape& a, const WorldShape& b) {
    if (a.shape == Shape::Circle && b.shape == Shape::Circle) {
        const float r = a.radius + b.radius;
        const Vector2 d = a.centre - b.centre;
        return d.x * d.x + d.y * d.y < r * r;
    }
    if (a.shape == Shape::Box && b.shape == Shape::Box) {
        return std::abs(a.centre.x - b.centre.x) < a.halfSize.x + b.halfSize.x &&
               std::abs(a.centre.y - b.centre.y) < a.halfSize.y + b.halfSize.y;
    }
    if (a.shape == Shape::Circle) return circleBox(a.centre, a.radius, b.centre, b.halfSize);
    return circleBox(b.centre, b.radius, a.centre, a.halfSize);
}

} // namespace jp
