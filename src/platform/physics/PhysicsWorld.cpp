#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include "platform/scene/Behaviour.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"

namespace jp {

uint64_t PhysicsWorld::add(Collider& collider) {
    colliders_.push_back(&collider);
    // The contact lists grow with the colliders, in the frame that makes one, rather
    // than when a later frame first sees that many contacts: a collider seldom touches
    // more than two others at once.
    const size_t pairs = 2 * colliders_.size();
    if (next_.capacity() < pairs) {
        touching_.reserve(pairs);
        next_.reserve(pairs);
        entered_.reserve(pairs);
    }
    return nextId_++;
}

void PhysicsWorld::remove(Collider& collider) { std::erase(colliders_, &collider); }

namespace {

void tell(Collider& self, Collider& other, bool trigger) {
    SceneObject& object = self.sceneObject();
    if (object.isDestroying()) return;
    // Index loop: a handler may add components.
    for (size_t i = 0; i < object.components().size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(object.components()[i].get());
        if (!b || !b->isActiveAndEnabled()) continue;
        if (trigger) b->onTriggerEnter(other);
        else b->onContactEnter(other);
    }
}

} // namespace

void PhysicsWorld::step() {
    next_.clear();
    entered_.clear();
    placed_.clear();
    // A little slack on the bounds, so that rounding in them never drops a pair the
    // exact test would find; the exact test decides.
    constexpr float slack = 1.0e-3f;
    for (size_t i = 0; i < colliders_.size(); ++i) {
        const Collider& c = *colliders_[i];
        if (!c.isActiveAndEnabled()) continue;
        const Collider::WorldShape s = c.worldShape();
        const float hx = (s.shape == Collider::Shape::Circle ? s.radius : s.halfSize.x) + slack;
        const float hy = (s.shape == Collider::Shape::Circle ? s.radius : s.halfSize.y) + slack;
        placed_.push_back({i, s, s.centre.x - hx, s.centre.x + hx, s.centre.y - hy, s.centre.y + hy});
    }
    std::sort(placed_.begin(), placed_.end(), [](const Placed& a, const Placed& b) { return a.minX < b.minX; });

    for (size_t k = 0; k < placed_.size(); ++k) {
        const Placed& pa = placed_[k];
        for (size_t m = k + 1; m < placed_.size() && placed_[m].minX <= pa.maxX; ++m) {
            const Placed& pb = placed_[m];
            if (pb.minY > pa.maxY || pb.maxY < pa.minY) continue;
            const size_t i = std::min(pa.index, pb.index), j = std::max(pa.index, pb.index);
            Collider& a = *colliders_[i];
            Collider& b = *colliders_[j];
            if (&a.sceneObject() == &b.sceneObject() || !Collider::overlaps(pa.shape, pb.shape)) continue;
            const Pair p = a.id() < b.id() ? Pair{a.id(), b.id()} : Pair{b.id(), a.id()};
            next_.push_back(p);
            if (!std::binary_search(touching_.begin(), touching_.end(), p)) {
                const bool aNewer = a.sceneObject().creationOrder() > b.sceneObject().creationOrder();
                entered_.push_back(aNewer ? Entered{i, j, &a, &b} : Entered{i, j, &b, &a});
            }
        }
    }
    std::sort(next_.begin(), next_.end());
    std::swap(touching_, next_);
    // As a test of every pair in turn would find them.
    std::sort(entered_.begin(), entered_.end(),
              [](const Entered& x, const Entered& y) { return x.i != y.i ? x.i < y.i : x.j < y.j; });

    for (const Entered& e : entered_) {
        const bool trigger = e.first->isTrigger || e.second->isTrigger;
        tell(*e.first, *e.second, trigger);
        tell(*e.second, *e.first, trigger);
    }
}

} // namespace jp
