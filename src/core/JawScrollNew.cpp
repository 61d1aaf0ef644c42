/*
 * Widens a tiled strip and shifts its object left by the same step, in each game frame that is not
 * frozen. start() must read the size first, because update() adds to sprWidth and not to the
 * strip's own size.
 */
#include "core/JawScrollNew.h"

#include "platform/scene/SceneObject.h"
#include "platform/drawing/SpriteRenderer.h"
#include "platform/base/Vector3.h"
#include "state/GameState.h"

namespace jp {

void JawScrollNew::start() {
    if (SpriteRenderer* strip = sprr.get()) {
        const Vector2 size = strip->size();
        sprWidth = size.x;
        sprHeight = size.y;
    }
    tileVec = {sprWidth, sprHeight};
}

void JawScrollNew::update() {
    if (!state->gameOn || isFrozen) return;
    // Used without a time factor: a distance per frame.
    const float d = state->xMovementSpeed;

    sprWidth += d;
    tileVec.x = sprWidth;
    if (SpriteRenderer* strip = sprr.get()) strip->setSize(tileVec);

    if (SceneObject* shifted = tr.get()) {
        // Read back from the object, so a move made elsewhere is kept; only the depth is forced to
        // 0.
        const Vector3 local = shifted->transform().localPosition();
        trVec = {local.x, local.y};
        trVec.x -= d;
        shifted->transform().setLocalPosition(Vector3(trVec, 0.0f));
    }
}

void JawScrollNew::freezeJaws() {
    if (SpriteRenderer* strip = sprr.get()) strip->setSprite(frozen);
    isFrozen = true;
}

void JawScrollNew::unfreezeJaws() {
    if (SpriteRenderer* strip = sprr.get()) strip->setSprite(unfrozen);
    isFrozen = false;
}

} // namespace jp
