#pragma once

#include <cstdint>
#include <vector>

namespace jp {

class Button;
class Camera;
class Canvas;
class Image;
class ParticleSystem;
class SceneObject;
class SpriteRenderer;
class Text;

// What the renderers, the UI and the touch routing need from one scene, registered by
// the components themselves when they are attached and dropped when they go (as
// colliders join the physics world), so that no frame searches the tree by type.
// A list holds every such component of the scene, active or not, in attach order;
// callers filter by isActiveAndEnabled() and order by sceneOrder().
class SceneRegistry {
public:
    template <class T>
    class List {
    public:
        void add(T& item) { items_.push_back(&item); }
        void remove(T& item) { std::erase(items_, &item); }
        // Transient: valid until a component of this kind is attached or freed.
        const std::vector<T*>& items() const { return items_; }

    private:
        std::vector<T*> items_;
    };

    List<SpriteRenderer> spriteRenderers;
    List<ParticleSystem> particleSystems;
    List<Camera> cameras;
    List<Canvas> canvases;
    List<Image> images;
    List<Text> texts;
    List<Button> buttons;

    // The object's place in scene order (depth first, parents before children, siblings
    // in order): smaller comes first. Numbered anew, in one walk, after the tree changed.
    uint32_t sceneOrder(const SceneObject& object);
    // Every change of the tree's shape (an object made, moved or freed) calls it.
    void treeChanged() { numbered_ = false; }
    // Engine use: the scene's hidden root, the top of the numbering.
    void setRoot(SceneObject& root) { root_ = &root; }

private:
    void number(const SceneObject& object, uint32_t& next);

    SceneObject* root_ = nullptr;
    bool numbered_ = false;
};

} // namespace jp
