/*
 * Turns a request for a burst into a delayed copy of the particle template at the element's place
 * in the world. That place is read after the wait, so the burst appears where the element is then,
 * not where it was when asked for.
 */
#include "core/uiParticleSpawner.h"

#include "platform/base/Assert.h"
#include "platform/drawing/Camera.h"
#include "platform/base/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"

namespace jp {

void uiParticleSpawner::spawn() {
    startRoutine(spawnAfterDelay());
}

Routine uiParticleSpawner::spawnAfterDelay() {
    co_await waitSeconds(spawnDelaySeconds);
    // Tested after the wait, so a camera lost meanwhile is caught too.
    if (!cam) {
        Log::error("uiParticleSpawner on \"" + sceneObject().name() + "\": no camera, burst skipped");
        co_return;
    }
    targetSpawnVec = cam->screenToWorldPoint(screenPoint());
    instantiate(particlesToSpawn, targetSpawnVec, 0.0f, &sceneObject());
}

Vector3 uiParticleSpawner::screenPoint() const {
    const Vector3 world = transform().position();
    // A widget's transform holds its anchored position, not pixels: its pivot's place
    // on screen is what the player sees.
    if (const RectTransform* rect = sceneObject().getComponent<RectTransform>()) {
        const Vector2 onScreen = rect->localToScreen(Screen::width(), Screen::height()).apply({0.0f, 0.0f});
        // The world z goes along as the depth for screenToWorldPoint().
        return {onScreen.x, onScreen.y, world.z};
    }
    return world;
}

} // namespace jp
