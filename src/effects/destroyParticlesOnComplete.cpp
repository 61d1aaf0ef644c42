/*
 * Counts down once from start: a system lasting 2 seconds has its object destroyed after 2.5.
 */
#include "effects/destroyParticlesOnComplete.h"

#include "platform/drawing/ParticleSystem.h"
#include "platform/scene/SceneObject.h"

namespace jp {

void destroyParticlesOnComplete::start() {
    const float lifetime = (particles ? particles->duration() : 0.0f) + extraSeconds;
    invoke([this] { sceneObject().destroy(); }, lifetime);
}

} // namespace jp
