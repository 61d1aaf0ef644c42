/*
 * Compares the enabled colliders of different objects pairwise and reports a pair only in the step
 * where its overlap begins. step() gathers the current pairs in next_, looks each up in touching_
 * from the step before, and calls the handlers once the scan is done. A pair that separates drops
 * out of touching_, so meeting again reports it again.
 */
#include "platform/PhysicsWorld.h"

#include <algorithm>

#include "platform/Behaviour.h"
#include "platform/Collider.h"
#include "platform/SceneObject.h"

namespace jp {

uint64_t PhysicsWorld::add(Collider& collider) {
    colliders_.push_back(&collider);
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
    const size_t n = colliders_.size();
    for (size_t i = 0; i < n; ++i) {
        Collider& a = *colliders_[i];
        if (!a.isActiveAndEnabled()) continue;
        for (size_t j = i + 1; j < n; ++j) {
            Collider& b = *colliders_[j];
            if (&a.sceneObject() == &b.sceneObject() || !b.isActiveAndEnabled()) continue;
            if (!a.overlaps(b)) continue;
            // Smaller id first: ids 7 and 3 give {3, 7} whichever collider the loops reach first,
            // so the lookup in touching_ matches.
            const Pair p = a.id() < b.id() ? Pair{a.id(), b.id()} : Pair{b.id(), a.id()};
            next_.push_back(p);
            if (!std::binary_search(touching_.begin(), touching_.end(), p)) {
                const bool aNewer = a.sceneObject().creationOrder() > b.sceneObject().creationOrder();
                entered_.push_back(aNewer ? Entered{&a, &b} : Entered{&b, &a});
            }
        }
    }
    // The binary search of the following step needs this order.
    std::sort(next_.begin(), next_.end());
    std::swap(touching_, next_);

    // Handlers run after the scan, so colliders they add or remove do not disturb the loops over
    // colliders_.
    for (const Entered& e : entered_) {
        const bool trigger = e.first->isTrigger || e.second->isTrigger;
        tell(*e.first, *e.second, trigger);
        tell(*e.second, *e.first, trigger);
    }
}

} // namespace jp
