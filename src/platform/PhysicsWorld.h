#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace jp {

class Collider;

// Engine use: the colliders of one engine and the pairs that overlapped last frame.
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
        Collider* first;  // the newer object's collider, told first
        Collider* second;
    };

    std::vector<Collider*> colliders_;
    std::vector<Pair> touching_; // sorted
    std::vector<Pair> next_;
    std::vector<Entered> entered_;
    uint64_t nextId_ = 1;
};

} // namespace jp
