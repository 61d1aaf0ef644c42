/*
 * Carries the interface colour from an ancestor's ColourDisplayControl to this object's particle
 * system. start() looks both up once, and update() copies the colour across on each call, doing
 * nothing while either is absent.
 */
#include "player/jetpackParticleSystemColour.h"

#include "player/ColourDisplayControl.h"
#include "platform/drawing/ParticleSystem.h"
#include "platform/scene/SceneObject.h"

namespace jp {

void jetpackParticleSystemColour::start() {
    colourDisplayControl.reset(sceneObject().getComponentInParent<ColourDisplayControl>());
    particleSystem.reset(sceneObject().getComponent<ParticleSystem>());
}

void jetpackParticleSystemColour::update() {
    const ColourDisplayControl* colours = colourDisplayControl.get();
    ParticleSystem* exhaust = particleSystem.get();
    if (colours && exhaust) exhaust->setStartColour(colours->catUIDisplayColour);
}

} // namespace jp
