/*
 * Tests circles and axis-aligned boxes for overlap in world space and keeps each collider
 * registered with the engine's physics while it is attached. overlaps() picks the test by shape(),
 * and the world sizes are computed from the transform on every call, so moves and scaling count at
 * once.
 */
#include "platform/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"

namespace jp {

namespace {

bool circleBox(Vector2 c, float r, Vector2 boxCentre, Vector2 half) {
    const float dx = std::max(std::abs(c.x - boxCentre.x) - half.x, 0.0f);
    const float dy = std::max(std::abs(c.y - boxCentre.y) - half.y, 0.0f);
    return dx * dx + dy * dy < r * r;
}

} // namespace

void Collider::onAttached() { id_ = sceneObject().scene().engine().physics().add(*this); }
void Collider::onDetached() { sceneObject().scene().engine().physics().remove(*this); }

Vector2 Collider::worldCentre() const { return transform().transformPoint(Vector3(offset)).xy(); }

float CircleCollider::worldRadius() const {
    const Vector3 s = transform().lossyScale();
    // A circle stays a circle under uneven scaling by taking the larger axis: radius 0.5 at scale
    // (2, -3) becomes 1.5. The absolute values allow for mirrored objects.
    return radius * std::max(std::abs(s.x), std::abs(s.y));
}

Vector2 BoxCollider::worldHalfSize() const {
    const Vector3 s = transform().lossyScale();
    // Only scale is applied, so a rotated object's box keeps its sides along the world axes.
    return {size.x * std::abs(s.x) * 0.5f, size.y * std::abs(s.y) * 0.5f};
}

// Touching edges do not overlap: the shapes must share some area.
bool Collider::overlaps(const Collider& other) const {
    const Vector2 a = worldCentre(), b = other.worldCentre();
    // The casts below rely on shape() naming the real class of each collider.
    if (shape() == Shape::Circle && other.shape() == Shape::Circle) {
        const float r = static_cast<const CircleCollider&>(*this).worldRadius() +
                        static_cast<const CircleCollider&>(other).worldRadius();
        const Vector2 d = a - b;
        // Comparing squares avoids a square root.
        return d.x * d.x + d.y * d.y < r * r;
    }
    if (shape() == Shape::Box && other.shape() == Shape::Box) {
        const Vector2 ha = static_cast<const BoxCollider&>(*this).worldHalfSize();
        const Vector2 hb = static_cast<const BoxCollider&>(other).worldHalfSize();
        return std::abs(a.x - b.x) < ha.x + hb.x && std::abs(a.y - b.y) < ha.y + hb.y;
    }
    // The remaining pairs mix a circle with a box; circleBox wants the circle first, whichever
    // side it is on.
    if (shape() == Shape::Circle) {
        return circleBox(a, static_cast<const CircleCollider&>(*this).worldRadius(), b,
                         static_cast<const BoxCollider&>(other).worldHalfSize());
    }
    return circleBox(b, static_cast<const CircleCollider&>(other).worldRadius(), a,
                     static_cast<const BoxCollider&>(*this).worldHalfSize());
}

} // namespace jp
