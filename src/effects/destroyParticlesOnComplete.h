#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/base/Ref.h"

namespace jp {

class ParticleSystem;

// Removes a spawned particle effect once its particles have run out: its object is
// destroyed (the particle system's duration + 0.5) seconds after it starts.
class destroyParticlesOnComplete : public Behaviour {
public:
    static constexpr float extraSeconds = 0.5f;

    // Scene data: the system whose duration sets the lifetime. Without one the object
    // goes after the extra half second alone.
    Ref<ParticleSystem> particles;

    void start() override;
};

} // namespace jp
