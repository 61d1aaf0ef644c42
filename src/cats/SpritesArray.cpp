#include "cats/SpritesArray.h"

#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"

namespace jp {

void SpritesArray::start() { spriteRenderer = sceneObject().getComponent<SpriteRenderer>(); }

} // namespace jp
