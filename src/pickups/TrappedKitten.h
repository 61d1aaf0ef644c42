#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/base/Ref.h"
#include "platform/base/Vector2.h"

namespace jp {

class CatPrison;
class GameController;
class ParticleSystem;

// The kitten in the cage, driven by events of its animations: the escape ends with
// kittenFreedCallback, which has the cage trap the next kitten.
class TrappedKitten : public Behaviour {
public:
    // --- Scene data ----------------------------------------------------------------
    Ref<CatPrison> catPrison;
    Ref<ParticleSystem> heartParticles;
    Ref<GameController> gameController;
    // The kitten's world position when it starts.
    Vector2 startPosition{};

    void start() override;

    // At the end of the escape: CatPrison::trapKitten.
    void kittenFreedCallback();
    void playHeartParticles();
    void stopHeartParticles();
};

} // namespace jp
