/*
 * Passes the kitten's animation events on to the cage and the heart particles, doing nothing where
 * a reference is empty, and notes where the kitten stood at the start.
 */
#include "pickups/TrappedKitten.h"

#include "pickups/CatPrison.h"
#include "platform/drawing/ParticleSystem.h"
#include "platform/scene/SceneObject.h"

namespace jp {

void TrappedKitten::start() {
    const Vector3 at = sceneObject().transform().position();
    startPosition = {at.x, at.y};
}

void TrappedKitten::kittenFreedCallback() {
    if (CatPrison* prison = catPrison.get()) prison->trapKitten();
}

void TrappedKitten::playHeartParticles() {
    if (ParticleSystem* hearts = heartParticles.get()) hearts->play();
}

void TrappedKitten::stopHeartParticles() {
    if (ParticleSystem* hearts = heartParticles.get()) hearts->stop();
}

} // namespace jp
