/*
 * Keeps a power's sprite in step with a flag that pickups and timer ends flip, and checks each
 * frame whether the game has stopped.
 */
#include "player/bubbleShield.h"

#include "platform/scene/SceneObject.h"
#include "platform/drawing/SpriteRenderer.h"
#include "state/GameState.h"

namespace jp {

void bubbleShield::start() {
    sprite.reset(sceneObject().getComponent<SpriteRenderer>());
    if (SpriteRenderer* look = sprite.get()) look->setEnabled(false);
}

void bubbleShield::update() {
    // Every visual goes when a game ends, and its state flips with it.
    if (state->gameOn) return;
    const SpriteRenderer* look = sprite.get();
    if (look && look->enabled()) toggleSwitch();
}

void bubbleShield::toggleSwitch() {
    activeState = !activeState;
    if (SpriteRenderer* look = sprite.get()) look->setEnabled(activeState);
}

// Sets the state instead of flipping it, so repeated calls, or one after update has hidden the
// sprite, change nothing.
void bubbleShield::switchOff() {
    activeState = false;
    if (SpriteRenderer* look = sprite.get()) look->setEnabled(false);
}

} // namespace jp
