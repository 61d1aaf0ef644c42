#pragma once

#include "platform/base/Vector3.h"

namespace jp {

class SceneObject;

// Where an object is: position, rotation about z (degrees, counter-clockwise) and
// scale, relative to its parent. World values are computed through the parent chain
// on every read; the hierarchy itself lives on SceneObject.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}

    Vector3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vector3 p) { localPosition_ = p; }
    float localRotation() const { return localRotation_; }
    void setLocalRotation(float degrees) { localRotation_ = degrees; }
    Vector3 localScale() const { return localScale_; }
    void setLocalScale(Vector3 s) { localScale_ = s; }

    Vector3 position() const;
    void setPosition(Vector3 world);
    float rotation() const;
    void setRotation(float worldDegrees);
    // The product of the scales down the chain (exact while no parent is rotated).
    Vector3 lossyScale() const;

    // A point in this object's space to world space, and back.
    Vector3 transformPoint(Vector3 local) const;
    // transformPoint(local), also giving lossyScale() in `scale`: one walk up the chain
    // for both (the physics places every collider so each frame).
    Vector3 transformPoint(Vector3 local, Vector3& scale) const;
    Vector3 inverseTransformPoint(Vector3 world) const;

    void translate(Vector3 delta) { localPosition_ += delta; }

private:
    const Transform* parentTransform() const;

    SceneObject& owner_;
    Vector3 localPosition_{};
    float localRotation_ = 0.0f;
    Vector3 localScale_{1, 1, 1};
};

} // namespace jp
