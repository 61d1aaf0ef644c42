/*
 * Keeps the part's mesh and the object's SpriteRenderer in step: on attaching, a mesh already
 * given goes to the renderer, otherwise the renderer's current sprite becomes the mesh.
 */
#include "platform/animation/BodyPart.h"

#include "platform/scene/SceneObject.h"
#include "platform/drawing/SpriteRenderer.h"

namespace jp {

void BodyPart::setSpriteMesh(std::shared_ptr<Sprite> mesh) {
    mesh_ = std::move(mesh);
    if (auto* renderer = sceneObject().getComponent<SpriteRenderer>()) renderer->setSprite(mesh_);
}

void BodyPart::onAttached() {
    auto* renderer = sceneObject().getComponent<SpriteRenderer>();
    if (!renderer) return;
    if (mesh_) {
        renderer->setSprite(mesh_);
    } else {
        mesh_ = renderer->sprite();
    }
}

} // namespace jp
