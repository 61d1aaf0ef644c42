/*
 * Destroys the whole scene object that carries this behaviour, not just the behaviour.
 */
#include "pickups/Padlock.h"

#include "platform/SceneObject.h"

namespace jp {

void Padlock::destroyPadlockAnimCallback() { sceneObject().destroy(); }

} // namespace jp
