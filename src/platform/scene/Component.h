#pragma once

namespace jp {

class SceneObject;
class Transform;

// Something attached to a scene object: a sprite, a collider, a behaviour. Owned by its
// object and destroyed with it; the object reference is valid for the component's life.
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    SceneObject& sceneObject() const { return *object_; }
    Transform& transform() const;

    // A disabled component keeps its state but takes no part: a behaviour gets no hooks,
    // a collider no contacts, a renderer draws nothing.
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy and not being destroyed.
    // Kept up to date by the component and its object, since every frame asks it of
    // every behaviour, collider and renderer: asking reads nothing of the object.
    bool isActiveAndEnabled() const { return activeAndEnabled_; }

protected:
    // Engine components hook these to join or leave an engine subsystem (physics, audio).
    virtual void onAttached() {}
    virtual void onDetached() {}
    virtual void onEnabledChanged() {}

private:
    friend class SceneObject;
    // Works out isActiveAndEnabled() again (its object's activity or destruction changed).
    void refreshActiveAndEnabled();

    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool activeAndEnabled_ = false;
};

} // namespace jp
