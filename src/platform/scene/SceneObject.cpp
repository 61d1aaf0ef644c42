/*
 * Keeps the object tree and turns changes of activity into behaviour hooks. setActive() and
 * setParent() work in two passes: updateHierarchyActive() first brings the flags of the whole
 * subtree up to date, then refreshActivation() walks it again and lets notifyActivation() call the
 * hooks that are due. A hook therefore sees settled flags throughout the subtree.
 */
#include "platform/scene/SceneObject.h"

#include <algorithm>

#include "platform/base/Assert.h"
#include "platform/scene/Scene.h"

namespace jp {

namespace {
uint64_t nextCreationOrder = 1;
} // namespace

SceneObject::SceneObject(std::string name, Scene& scene, SceneObject* parent)
    : name_(std::move(name)), transform_(*this), scene_(&scene), parent_(parent),
      handle_(ObjectHandle::acquire(this)), creationOrder_(nextCreationOrder++) {
    hierarchyActive_ = !parent || parent->hierarchyActive_;
}

SceneObject::~SceneObject() { ObjectHandle::release(handle_); }

// Follows one child name per path part: for "a/b" it looks for a among the direct children, then
// for b among those of a. Of children with equal names the first is taken, with no return to the
// others if the rest of the path fails there. An empty path gives this object itself.
SceneObject* SceneObject::findChild(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const auto& c : at->children_) {
            if (c->name_ == part) { next = c.get(); break; }
        }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(at);
}

void SceneObject::setParent(SceneObject* parent, bool keepWorldPosition) {
    SceneObject* target = parent ? parent : &scene_->hiddenRoot();
    if (target == parent_) return;
    // Walks from the new parent up to the root, since hanging an object below itself would make a
    // cycle cut off from the tree.
    for (const SceneObject* o = target; o; o = o->parent_) {
        JP_ASSERT(o != this, "setParent: an object cannot become its own descendant");
    }
    // Read while the object still hangs under its old parent, to be put back under the new one.
    const Vector3 worldPosition = transform_.position();
    const float worldRotation = transform_.rotation();
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    // Ownership is taken out before the erase, which would otherwise destroy this object inside
    // its own method.
    std::unique_ptr<SceneObject> self = std::move(*it);
    siblings.erase(it);
    parent_ = target;
    target->children_.push_back(std::move(self));
    scene_->registry().treeChanged();
    if (keepWorldPosition) {
        transform_.setPosition(worldPosition);
        transform_.setRotation(worldRotation);
    }
    updateHierarchyActive();
    refreshActivation();
}

void SceneObject::notifyActivation(Behaviour& b) {
    if (b.awakePending_) return;
    SceneObject& o = b.sceneObject();
    const bool live = o.activeInHierarchy() && !o.destroying_;
    if (!b.awoken_) {
        if (!live) return; // awakes when it first becomes active
        b.awoken_ = true;
        b.awake();
    }
    if (!b.enabledNotified_ && b.isActiveAndEnabled()) {
        // Set before the hook runs: if onEnable() disables the behaviour, the nested call finds
        // the flag set and calls onDisable().
        b.enabledNotified_ = true;
        b.onEnable();
    } else if (b.enabledNotified_ && !b.isActiveAndEnabled() && !o.destroying_) {
        b.enabledNotified_ = false;
        b.onDisable();
    }
}

void SceneObject::updateHierarchyActive() {
    hierarchyActive_ = active_ && (!parent_ || parent_->hierarchyActive_);
    refreshComponents();
    // Children come after their parent because each reads the parent's new flag: an active child
    // of an inactive parent ends up inactive.
    for (const auto& child : children_) child->updateHierarchyActive();
}

void SceneObject::refreshComponents() {
    for (const auto& c : components_) c->refreshActiveAndEnabled();
}

void SceneObject::refreshActivation() {
    // Index loops: hooks may add components or children.
    for (size_t i = 0; i < components_.size(); ++i) {
        if (auto* b = dynamic_cast<Behaviour*>(components_[i].get())) notifyActivation(*b);
    }
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->refreshActivation();
}

void SceneObject::setActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    updateHierarchyActive();
    refreshActivation();
}

} // namespace jp
