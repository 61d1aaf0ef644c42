#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/SceneObject.h"
#include "platform/scene/SceneRegistry.h"

namespace jp {

class Engine;

// One loaded scene: a name and the tree of its objects under a hidden root. Owned by
// the engine; replaced as a whole when another scene loads.
class Scene {
public:
    Scene(Engine& engine, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    // The engine that owns this scene: its objects and behaviours reach their own
    // engine through it, never through Engine::current().
    Engine& engine() const { return engine_; }

    size_t rootCount() const { return root_->childCount(); }
    SceneObject& rootObject(size_t index) const { return root_->child(index); }
    // The first object of that name anywhere in the scene (scene order), or nullptr.
    SceneObject* find(std::string_view name) const;
    // The first component of type T on an active object (scene order), or nullptr.
    template <class T>
    T* findComponent() const {
        auto all = root_->getComponentsInChildren<T>();
        return all.empty() ? nullptr : all.front();
    }
    template <class T>
    std::vector<T*> findComponents(bool includeInactive = false) const {
        return root_->getComponentsInChildren<T>(includeInactive);
    }

    // What draws, lays out or takes touches in this scene (see SceneRegistry).
    SceneRegistry& registry() { return registry_; }

    // Engine use.
    SceneObject& hiddenRoot() { return *root_; }
    SceneObject& createObject(std::string name, SceneObject* parent);
    void destroyAll();

private:
    Engine& engine_;
    std::string name_;
    // Before the root: the objects' components leave it while the root is freed.
    SceneRegistry registry_;
    std::unique_ptr<SceneObject> root_;
};

} // namespace jp
