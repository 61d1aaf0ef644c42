#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/physics/Collider.h"

namespace jp {


// Engine use: the colliders of one engine and the pairs that overlapped last frame.
// Each step works out every collider's world shape once, then tests only the pairs
// whose bounds meet along both axes (sweep and prune), in the order of a test of every
// pair, so that events come as they always did.
class PhysicsWorld {
public:
    uint64_t add(Collider& collider);
    void remove(Collider& collider);
    // Finds the pairs that overlap now but did not last frame and tells both sides,
    // the newer object first.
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
    // An active collider of this step: its index, shape and bounds.
    struct Placed {
        size_t index;
        Collider::WorldShape shape;
        float minX, maxX, minY, maxY;
    };

    std::vector<Collider*> colliders_;
    std::vector<Placed> placed_;  // sorted by minX
    std::vector<Pair> touching_; // sorted
    std::vector<Pair> next_;
    std::vector<Entered> entered_;
    uint64_t nextId_ = 1;
};

} // namespace jp
