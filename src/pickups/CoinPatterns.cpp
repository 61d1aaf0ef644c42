/*
 * Measures a spawned pattern once in start(), then moves its root by gameXSpeed per update while a
 * game runs. The measured right edge decides when the successor is spawned and when this pattern
 * is destroyed; both checks also run while no game is on.
 */
#include "pickups/CoinPatterns.h"

#include <algorithm>

#include "pickups/CoinPatternSpawner.h"
#include "pickups/Collectables.h"
#include "platform/scene/SceneObject.h"
#include "state/GameState.h"

namespace jp {

void CoinPatterns::start() {
    Transform& root = transform();
    for (const Ref<Collectables>& pickup : *coinsInPattern) {
        if (!pickup) continue;
        Transform& place = pickup->transform();
        Vector3 world = place.position();
        if (stretchXAxis) {
            const Vector3 local = root.inverseTransformPoint(world);
            // Added to the offset, not replacing it: at speed 0.1 an offset of 2 grows by 2 * (0.1
            // * 10 + 1) = 4.
            world.x += local.x * (state->gameXSpeed * 10.0f + 1.0f);
        }
        place.setPosition(world);
        highestXPos = std::max(highestXPos, world.x);
        patternWidth = highestXPos;
    }
    // A camera width of 10 and a patternWidth of 14 give -5 - 14 = -19.
    offScreenPos = -0.5f * state->cameraWidth - patternWidth;
    const Vector3 at = root.position();
    newPosition = {at.x, at.y};
}

void CoinPatterns::enablePlacedPickups() {
    for (const Ref<Collectables>& pickup : *coinsInPattern) {
        if (pickup && !pickup->sceneObject().isDestroying()) pickup->enableCollisions();
    }
}

void CoinPatterns::update() {
    Transform& root = transform();
    if (state->gameOn) {
        const Vector3 at = root.position();
        newPosition.x -= state->gameXSpeed;
        // Only x is steered here; y is taken from the root, so a vertical move made elsewhere is
        // kept.
        newPosition.y = at.y;
        root.setPosition({newPosition.x, newPosition.y, at.z});
    }
    const float x = root.position().x;
    if (!hasSpawnedNew && x < state->cameraWidth - patternWidth) {
        hasSpawnedNew = true;
        if (CoinPatternSpawner* spawner = state->coinPatternSpawner.get()) spawner->Spawn();
    }
    if (x < offScreenPos) sceneObject().destroy();
}

} // namespace jp
