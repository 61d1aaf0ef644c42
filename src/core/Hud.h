#pragma once

#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/base/Ref.h"

namespace jp {

class PlayerProfileData;
class Animator;
class Text;
class uiParticleSpawner;

// A scene's heads-up display: the profile's coin, gem and inf totals, the HUD's
// animation triggers and the particle bursts toward the counters. References are
// scene data and must be set.
class Hud : public Behaviour {
public:
    PlayerProfileData* profile = nullptr; // scene data: the player's profile
    Ref<Text> coinsCollectedText;
    Ref<Text> gemsCollectedText;
    Ref<Text> infCollectedText;
    // Its triggers "toTitle", "toGame" and "toShop" belong to the screens.
    Ref<Animator> hudAnimator;
    Ref<uiParticleSpawner> gemParticleSpawner;
    Ref<uiParticleSpawner> coinParticleSpawner;

    // Shows the totals when the scene starts.
    void start() override;

    // Shows the profile's totals in decimal (0 for a missing total).
    void updateHud();
    // Sets `trigger` on hudAnimator.
    void switchAnimationState(const std::string& trigger);
    // Each starts one delayed burst on its spawner (it appears 0.3 s later).
    void gemParticleBurst();
    void coinParticleBurst();
};

} // namespace jp
