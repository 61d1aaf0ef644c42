#include "platform/scene/SceneObject.h"

#include <algorithm>

#include "platform/base/Assert.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"

// The steps of an object's life that its engine keeps the books of: made in the current
// engine's scene, its behaviours registered when attached, and destruction deferred to
// the end of the frame, then done.
namespace jp {

SceneObject& SceneObject::create(std::string name, SceneObject* parent) {
    Scene& scene = parent ? parent->scene() : Engine::current().scene();
    return scene.createObject(std::move(name), parent);
}

void SceneObject::attach(std::unique_ptr<Component> component) {
    JP_ASSERT(!destroying_, "addComponent on an object that is being destroyed");
    Component& c = *component;
    c.object_ = this;
    c.refreshActiveAndEnabled();
    components_.push_back(std::move(component));
    c.onAttached();
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        Engine& engine = scene_->engine();
        engine.registerBehaviour(*b, engine.inCreationCall());
        if (!b->awakePending_) notifyActivation(*b);
    }
}

void SceneObject::destroy() {
    if (destroying_) return;
    destroying_ = true;
    refreshComponents();
    Engine& engine = scene_->engine();
    for (const auto& c : components_) {
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) engine.routines().stopAll(*b);
    }
    engine.requestDestroy(*this);
    for (const auto& child : children_) child->destroy();
}

void SceneObject::destroyNow() {
    destroying_ = true;
    refreshComponents();
    // Children first, last to first, so that each one leaves its parent's list cleanly.
    while (!children_.empty()) children_.back()->destroyNow();
    for (size_t i = 0; i < components_.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(components_[i].get());
        if (!b) continue;
        if (b->enabledNotified_) {
            b->enabledNotified_ = false;
            b->onDisable();
        }
        if (b->awoken_) b->onDestroy();
        scene_->engine().routines().stopAll(*b);
        scene_->engine().forgetBehaviour(*b);
    }
    for (auto& c : components_) c->onDetached();
    ObjectHandle::release(handle_);
    if (parent_) {
        auto& siblings = parent_->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
        if (it != siblings.end()) {
            scene_->registry().treeChanged();
            std::unique_ptr<SceneObject> self = std::move(*it);
            siblings.erase(it);
            // `self` frees this object here: nothing may touch members after this line.
        }
    }
}

} // namespace jp
