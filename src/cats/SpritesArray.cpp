/*
 * Fetches the sprite renderer of the holder's own object at start.
 */
#include "cats/SpritesArray.h"

#include "platform/scene/SceneObject.h"
#include "platform/drawing/SpriteRenderer.h"

namespace jp {

void SpritesArray::start() {
    spriteRenderer = sceneObject().getComponent<SpriteRenderer>();
}

} // namespace jp
