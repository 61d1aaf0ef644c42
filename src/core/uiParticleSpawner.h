#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/base/Ref.h"
#include "platform/routines/Routine.h"
#include "platform/engine/Template.h"
#include "platform/base/Vector3.h"

namespace jp {

class Camera;
class ResolutionCompensation;

// Makes a particle burst appear in the world under a HUD element, a moment after it is
// asked for. It sits on the element, whose position is in screen pixels.
class uiParticleSpawner : public Behaviour {
public:
    static constexpr float spawnDelaySeconds = 0.3f;

    // Scene data: the camera that draws the world. Without it a burst logs an error
    // and is skipped.
    Ref<Camera> cam;
    // Scene data kept with the spawner; the conversion goes through cam instead.
    Ref<ResolutionCompensation> rescomp;
    // Scene data: the particle effect copied for each burst.
    Template particlesToSpawn;
    // The last spawn point, world coordinates.
    Vector3 targetSpawnVec;

    // Starts spawnAfterDelay on this spawner.
    void spawn();
    // The frame routine: waits 0.3 s, converts the element's screen point (with its
    // depth) to the world and copies particlesToSpawn there as a child of this object.
    // Start it on this spawner; each start is one independent burst.
    Routine spawnAfterDelay();

private:
    Vector3 screenPoint() const;
};

} // namespace jp
