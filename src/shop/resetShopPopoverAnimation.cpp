/*
 * Deactivates the object this behaviour sits on, and nothing more.
 */
#include "shop/resetShopPopoverAnimation.h"

#include "platform/scene/SceneObject.h"

namespace jp {

void resetShopPopoverAnimation::resetShopPopover() { sceneObject().setActive(false); }

} // namespace jp
