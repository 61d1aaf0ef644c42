/*
 * Converts points, angles and scales between an object's own space and the world by recursing
 * through its parents. Outwards, each level scales, rotates, then offsets the point; inwards, the
 * steps are undone in reverse, topmost ancestor first. The setters turn a world value into the
 * parent's terms and store only that.
 */
#include "platform/scene/Transform.h"

#include <cmath>

#include "platform/scene/SceneObject.h"

namespace jp {

namespace {

// An angle of exactly 0 returns v bit for bit; 90 degrees takes (1, 0) to about (0, 1).
Vector3 rotateZ(Vector3 v, float degrees) {
    if (degrees == 0.0f) return v;
    const float r = degrees * 0.017453292f;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// An axis scaled to 0 cannot be undone, so it yields 0 rather than infinity or NaN.
float safeDivide(float a, float b) { return b == 0.0f ? 0.0f : a / b; }

} // namespace

// Null for a top-level object too, so the hidden root's transform never counts.
const Transform* Transform::parentTransform() const {
    SceneObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

Vector3 Transform::transformPoint(Vector3 local) const {
    const Vector3 inParent = localPosition_ + rotateZ(localScale_.scaled(local), localRotation_);
    const Transform* p = parentTransform();
    return p ? p->transformPoint(inParent) : inParent;
}

Vector3 Transform::transformPoint(Vector3 local, Vector3& scale) const {
    const Vector3 inParent = localPosition_ + rotateZ(localScale_.scaled(local), localRotation_);
    const Transform* p = parentTransform();
    if (!p) {
        scale = localScale_;
        return inParent;
    }
    // The scale multiplies from the top down, as lossyScale() does, to the same bits.
    const Vector3 world = p->transformPoint(inParent, scale);
    scale = scale.scaled(localScale_);
    return world;
}

Vector3 Transform::inverseTransformPoint(Vector3 world) const {
    const Transform* p = parentTransform();
    // With the parent unrotated at x 10 and scale 2, world x 14 becomes (14 - 10) / 2 = 2 here.
    const Vector3 inParent = p ? p->inverseTransformPoint(world) : world;
    const Vector3 v = rotateZ(inParent - localPosition_, -localRotation_);
    return {safeDivide(v.x, localScale_.x), safeDivide(v.y, localScale_.y), safeDivide(v.z, localScale_.z)};
}

Vector3 Transform::position() const {
    const Transform* p = parentTransform();
    // localPosition_ is already in the parent's space, so the object's own rotation and scale play
    // no part.
    return p ? p->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vector3 world) {
    const Transform* p = parentTransform();
    localPosition_ = p ? p->inverseTransformPoint(world) : world;
}

float Transform::rotation() const {
    const Transform* p = parentTransform();
    return p ? p->rotation() + localRotation_ : localRotation_;
}

void Transform::setRotation(float worldDegrees) {
    const Transform* p = parentTransform();
    // World 90 under a parent at 30 stores 60; angles are not wrapped.
    localRotation_ = p ? worldDegrees - p->rotation() : worldDegrees;
}

Vector3 Transform::lossyScale() const {
    const Transform* p = parentTransform();
    return p ? p->lossyScale().scaled(localScale_) : localScale_;
}

} // namespace jp
