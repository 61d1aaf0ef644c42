#include "pickups/CageWiring.h"

#include "pickups/CatPrison.h"
#include "platform/scene/SceneObject.h"
#include "state/GameState.h"

namespace jp {

void CageWiring::start() {
    placeInCorner();
    lastLevel_ = state->gameLevel;
    if (CatPrison* prison = catPrison.get()) prison->trapKitten();
}

void CageWiring::placeInCorner() {
    placedFor_ = {state->cameraWidth, state->cameraHeight};
    sceneObject().transform().setPosition({placedFor_.x - cornerInset.x, placedFor_.y - cornerInset.y, 0.0f});
}

void CageWiring::update() {
    // The game area was resized (a wider window): the corner has moved.
    if (placedFor_.x != state->cameraWidth || placedFor_.y != state->cameraHeight) placeInCorner();
    const int level = state->gameLevel;
    // A new game starts again from level 0; only rises within a running game open locks.
    if (!state->gameOn || level < lastLevel_) {
        lastLevel_ = level;
        return;
    }
    CatPrison* prison = catPrison.get();
    for (; lastLevel_ < level; ++lastLevel_) {
        if (!prison || prison->lockedPadlocks.empty()) continue;
        prison->removePadlock();
        if (!prison->lockedPadlocks.empty()) continue;
        const Ref<CatPrison> cage(*prison);
        invoke(
            [cage] {
                if (CatPrison* p = cage.get()) p->freeKitten();
            },
            escapeDelay);
    }
}

} // namespace jp
