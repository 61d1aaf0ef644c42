#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <bit>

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

void PhysicsWorld::testPair(const Placed& pa, const Placed& pb) {
    if (pb.minY > pa.maxY || pb.maxY < pa.minY) return;
    if ((pa.layer & pb.mask) == 0 || (pb.layer & pa.mask) == 0) return;
    const size_t i = std::min(pa.index, pb.index), j = std::max(pa.index, pb.index);
    Collider& a = *colliders_[i];
    Collider& b = *colliders_[j];
    if (&a.sceneObject() == &b.sceneObject() || !Collider::overlaps(pa.shape, pb.shape)) return;
    const Pair p = a.id() < b.id() ? Pair{a.id(), b.id()} : Pair{b.id(), a.id()};
    next_.push_back(p);
    if (!std::binary_search(touching_.begin(), touching_.end(), p)) {
        const bool aNewer = a.sceneObject().creationOrder() > b.sceneObject().creationOrder();
        entered_.push_back(aNewer ? Entered{i, j, &a, &b} : Entered{i, j, &b, &a});
    }
}

void PhysicsWorld::sweep(size_t begin, size_t end) {
    for (size_t k = begin; k < end; ++k) {
        const Placed& pa = placed_[k];
        for (size_t m = k + 1; m < end && placed_[m].minX <= pa.maxX; ++m) testPair(pa, placed_[m]);
    }
}

// Walks both ranges in order of minX; whichever shape comes first meets the other
// range's shapes that start within its reach, so each pair is met exactly once.
void PhysicsWorld::sweep(size_t aBegin, size_t aEnd, size_t bBegin, size_t bEnd) {
    size_t a = aBegin, b = bBegin;
    while (a < aEnd && b < bEnd) {
        if (placed_[a].minX <= placed_[b].minX) {
            const Placed& pa = placed_[a++];
            for (size_t m = b; m < bEnd && placed_[m].minX <= pa.maxX; ++m) testPair(pa, placed_[m]);
        } else {
            const Placed& pb = placed_[b++];
            for (size_t m = a; m < aEnd && placed_[m].minX <= pb.maxX; ++m) testPair(placed_[m], pb);
        }
    }
}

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
        placed_.push_back({i, c.layer(), c.mask(), s, s.centre.x - hx, s.centre.x + hx, s.centre.y - hy, s.centre.y + hy});
    }
    std::sort(placed_.begin(), placed_.end(),
              [](const Placed& a, const Placed& b) { return a.layer != b.layer ? a.layer < b.layer : a.minX < b.minX; });

    uint32_t occupied = 0;
    for (size_t k = 0; k < placed_.size(); ++k) {
        const uint32_t bit = placed_[k].layer;
        Layer& layer = layers_[std::countr_zero(bit)];
        if ((occupied & bit) == 0) {
            occupied |= bit;
            layer = {k, k, 0};
        }
        layer.end = k + 1;
        layer.meets |= placed_[k].mask;
    }
    // Each pair of layers once (the lower first), when some collider of each meets the other.
    for (uint32_t lower = occupied; lower != 0; lower &= lower - 1) {
        const int l = std::countr_zero(lower);
        const Layer& a = layers_[l];
        const uint32_t bitL = 1u << l;
        for (uint32_t upper = occupied & a.meets & ~(bitL - 1); upper != 0; upper &= upper - 1) {
            const int u = std::countr_zero(upper);
            const Layer& b = layers_[u];
            if ((b.meets & bitL) == 0) continue;
            if (u == l) sweep(a.begin, a.end);
            else sweep(a.begin, a.end, b.begin, b.end);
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
