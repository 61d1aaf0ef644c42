#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/base/Ref.h"

namespace jp {

class ColourDisplayControl;
class ParticleSystem;

// Tints the jetpack's exhaust with the cat's interface colour, which follows the fuel.
// Sits on the exhaust's particle system, below an object carrying ColourDisplayControl.
class jetpackParticleSystemColour : public Behaviour {
public:
    // The nearest one on this object or its ancestors, found when it starts.
    Ref<ColourDisplayControl> colourDisplayControl;
    // The particle system on this object, found when it starts.
    Ref<ParticleSystem> particleSystem;

    void start() override;
    // Sets the start colour of new particles to the current interface colour.
    void update() override;
};

} // namespace jp
