#pragma once

#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/base/Vector2.h"
#include "platform/base/Vector3.h"

namespace jp {

// A 2D collider. Solid colliders that start to overlap report a contact; when either
// is a trigger they report a trigger event. Only the entering moment is reported.
// Shapes follow the object's world position and scale; rotation is not applied.
//
// Each collider sits on one layer (a single bit) and has a mask of the layers it meets.
// Two colliders meet only when each one's mask holds the other's layer, so either side
// can keep a pair apart; pairs that do not meet are never tested. The defaults (the
// first layer, meeting every layer) meet everything.
class Collider : public Component {
public:
    static constexpr uint32_t defaultLayer = 1u;
    static constexpr uint32_t everyLayer = ~0u;

    bool isTrigger = false;
    Vector2 offset{}; // in the object's own space

    // Puts the collider on `layer` (exactly one bit, asserted) meeting the layers in
    // `mask`. Takes effect from the next physics step; a touching pair that stops
    // meeting is over, and meeting again later is a new enter.
    void setLayer(uint32_t layer, uint32_t mask);
    uint32_t layer() const { return layer_; }
    uint32_t mask() const { return mask_; }
    // Whether this pair may touch at all: each mask holds the other's layer.
    bool meets(const Collider& other) const { return (layer_ & other.mask_) != 0 && (other.layer_ & mask_) != 0; }

    // World-space centre of the shape.
    Vector2 worldCentre() const;
    bool overlaps(const Collider& other) const;
    uint64_t id() const { return id_; }

    enum class Shape { Circle, Box };
    virtual Shape shape() const = 0;

    // The shape where it is now, in world units: worked out once per physics step, so
    // that testing it against many others walks the transform chain once.
    struct WorldShape {
        Shape shape;
        Vector2 centre;
        float radius;     // circles
        Vector2 halfSize; // boxes
    };
    WorldShape worldShape() const;
    static bool overlaps(const WorldShape& a, const WorldShape& b);

protected:
    void onAttached() override;
    void onDetached() override;

private:
    uint64_t id_ = 0;
    uint32_t layer_ = defaultLayer;
    uint32_t mask_ = everyLayer;
};

// A circle of `radius` world units before scaling (scaled by the larger of x and y).
class CircleCollider : public Collider {
public:
    float radius = 0.5f;
    Shape shape() const override { return Shape::Circle; }
    float worldRadius() const;
    // The radius in the world for a transform whose lossyScale() is `scale`.
    float radiusAt(Vector3 scale) const;
};

// An axis-aligned box of `size` world units before scaling.
class BoxCollider : public Collider {
public:
    Vector2 size{1, 1};
    Shape shape() const override { return Shape::Box; }
    Vector2 worldHalfSize() const;
    // Half the size in the world for a transform whose lossyScale() is `scale`.
    Vector2 halfSizeAt(Vector3 scale) const;
};

} // namespace jp
