#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/physics/Collider.h"

namespace jp {


// Engine use: the colliders of one engine and the pairs that overlapped last frame.
// Each step works out every collider's world shape once and sorts the shapes by layer.
// Only the layers whose masks meet are swept against each other, so colliders that can
// never touch (pickups among pickups) cost nothing past their placing; within those, only
// the pairs whose bounds meet along both axes are tested. Events come in the order of a
// test of every pair in the order the colliders joined, whatever the layers.
class PhysicsWorld {
public:
    uint64_t add(Collider& collider);
    void remove(Collider& collider);
    // Finds the pairs whose masks meet that overlap now but did not last frame and tells
    // both sides, the newer object first.
    void step();

private:
    struct Pair {
        uint64_t a, b; // collider ids, a < b
        bool operator<(const Pair& o) const { return a != o.a ? a < o.a : b < o.b; }
        bool operator==(const Pair& o) const = default;
    };
    struct Entered {
        size_t i, j; // indices in colliders_, i < j: the order events are told in
        Collider* first;  // the newer object's collider, told first
        Collider* second;
    };
    // An active collider of this step: its index, layer and mask, shape and bounds.
    struct Placed {
        size_t index;
        uint32_t layer, mask;
        Collider::WorldShape shape;
        float minX, maxX, minY, maxY;
    };
    // Where one layer's colliders sit in placed_, and the layers any of them meets.
    struct Layer {
        size_t begin, end;
        uint32_t meets;
    };
    static constexpr int layerCount = 32;

    // The pairs of one layer's colliders, or of two layers' (each range sorted by minX).
    void sweep(size_t begin, size_t end);
    void sweep(size_t aBegin, size_t aEnd, size_t bBegin, size_t bEnd);
    // Tests a pair whose bounds meet along x: records it when it overlaps and its masks
    // meet, and as entered when it did not overlap last frame.
    void testPair(const Placed& pa, const Placed& pb);

    std::vector<Collider*> colliders_;
    std::vector<Placed> placed_;  // sorted by layer, then minX
    std::array<Layer, layerCount> layers_{};
    std::vector<Pair> touching_; // sorted
    std::vector<Pair> next_;
    std::vector<Entered> entered_;
    uint64_t nextId_ = 1;
};

} // namespace jp
