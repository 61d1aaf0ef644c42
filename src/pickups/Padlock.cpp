/*
 * Lets an unlock animation remove the scene object that carries this behaviour.
 */
#include "pickups/Padlock.h"

#include "platform/scene/SceneObject.h"

namespace jp {

void Padlock::destroyPadlockAnimCallback() { sceneObject().destroy(); }

} // namespace jp
