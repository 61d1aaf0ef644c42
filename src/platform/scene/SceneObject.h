#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Component.h"
#include "platform/base/ObjectHandle.h"
#include "platform/scene/Transform.h"

namespace jp {

class Canvas;
class RectTransform;
class Scene;

// A node of the scene tree: name, tag, active flag, transform, ordered children and
// owned components. Objects are made with create() (or a template, see Template.h) and
// removed with destroy(), which takes effect at the end of the frame: until then the
// object stays readable but gets no more hooks. The tree is never changed under a loop
// that walks it.
class SceneObject {
public:
    // A new, active object in the current scene, under `parent` (nullptr: at the root).
    static SceneObject& create(std::string name, SceneObject* parent = nullptr);

    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    // Default "Untagged".
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return active_; }
    // Active itself and every ancestor too. Kept up to date as objects are switched and
    // moved, so that the frame's many asks cost nothing.
    bool activeInHierarchy() const { return hierarchyActive_; }
    // Switching on awakes behaviours that never awoke and calls onEnable; switching off
    // calls onDisable. Routines keep running either way.
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // nullptr for a top-level object (those hang under the scene's hidden root, which
    // has no parent). Inline: every world position walks up through it.
    SceneObject* parent() const { return parent_ && parent_->parent_ ? parent_ : nullptr; }
    size_t childCount() const { return children_.size(); }
    SceneObject& child(size_t index) const { return *children_[index]; }
    // The first direct child of that name, or nullptr. "a/b" walks down.
    SceneObject* findChild(std::string_view path) const;
    // Moves the object under `parent` (nullptr: top level), keeping its world position
    // unless told otherwise. Deferred-safe: never call it on an object being walked.
    void setParent(SceneObject* parent, bool keepWorldPosition = true);

    // Creates and attaches a component. A behaviour awakes inside the creating call.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "addComponent<T>: T must derive from Component");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& made = *owned;
        attach(std::move(owned));
        return made;
    }
    // The first component of type T on this object, or nullptr.
    template <class T>
    T* getComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    // This object first, then each ancestor in turn.
    template <class T>
    T* getComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent()) {
            if (T* t = o->getComponent<T>()) return t;
        }
        return nullptr;
    }
    // This object and its descendants in scene order (depth first, children in order),
    // every component of type T; inactive objects only when asked for.
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        collect<T>(found, includeInactive);
        return found;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // The object's canvas and layout rect, if it has them (the first attached of each):
    // the layout walks read them here rather than search the components.
    Canvas* canvas() const { return canvas_; }
    RectTransform* rectTransform() const { return rectTransform_; }

    // Deferred: the object and its descendants are freed at the end of the frame.
    // Their routines end at once. Destroying twice is harmless.
    void destroy();
    bool isDestroying() const { return destroying_; }

    ObjectHandle handle() const { return handle_; }
    // Increases with every object made in the process: larger is newer.
    uint64_t creationOrder() const { return creationOrder_; }
    Scene& scene() const { return *scene_; }

    // Engine use.
    static void notifyActivation(Behaviour& behaviour);
    void destroyNow();

private:
    friend class Scene;
    friend class SceneRegistry;
    friend class Canvas;
    friend class RectTransform;
    SceneObject(std::string name, Scene& scene, SceneObject* parent);

    void attach(std::unique_ptr<Component> component);
    // Works out activeInHierarchy() again here and below, before any hook can ask.
    // Each component's isActiveAndEnabled() again, after this object's activity or
    // destruction changed.
    void refreshComponents();
    void updateHierarchyActive();
    void refreshActivation();
    template <class T>
    void collect(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        }
        for (const auto& child : children_) child->collect<T>(found, includeInactive);
    }

    std::string name_;
    std::string tag_ = "Untagged";
    bool active_ = true;
    bool hierarchyActive_ = true;
    bool destroying_ = false;
    Transform transform_;
    Scene* scene_;
    SceneObject* parent_; // the scene's hidden root for top-level objects
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    ObjectHandle handle_;
    uint64_t creationOrder_ = 0;
    Canvas* canvas_ = nullptr;
    RectTransform* rectTransform_ = nullptr;
    mutable uint32_t sceneOrder_ = 0; // kept by the scene's registry
};

} // namespace jp
