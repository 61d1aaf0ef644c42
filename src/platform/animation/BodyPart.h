#pragma once

#include <memory>

#include "platform/scene/Component.h"

namespace jp {

class Sprite;

// One piece of the bone-animated cat model: it shows one sprite mesh at a time, which
// skins read and replace. The mesh is drawn by the SpriteRenderer on the same object,
// when there is one (add it before the body part). Find a model's parts with
// getComponentsInChildren<BodyPart>().
class BodyPart : public Component {
public:
    // Without a mesh, the part takes what its object's SpriteRenderer shows.
    explicit BodyPart(std::shared_ptr<Sprite> mesh = nullptr) : mesh_(std::move(mesh)) {}

    // Shared; nullptr when the part shows nothing.
    const std::shared_ptr<Sprite>& spriteMesh() const { return mesh_; }
    // Shows `mesh` from now on (nullptr: nothing).
    void setSpriteMesh(std::shared_ptr<Sprite> mesh);

protected:
    void onAttached() override;

private:
    std::shared_ptr<Sprite> mesh_;
};

} // namespace jp
