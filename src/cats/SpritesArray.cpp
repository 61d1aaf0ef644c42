#include "cats/SpritesArray.h"

#include "effects/BackgroundParallax.h"
#include "platform/scene/SceneObject.h"
#include "platform/drawing/SpriteRenderer.h"

namespace jp {

void SpritesArray::start() {
    spriteRenderer = sceneObject().getComponent<SpriteRenderer>();
    backgroundParallax = sceneObject().getComponentInParent<BackgroundParallax>();
}

} // namespace jp
