/*
 * Writes the profile's three totals into their counters and passes triggers and bursts on to the
 * animator and the spawners. The totals are read only when updateHud() runs, so a changed total
 * does not show until the next call.
 */
#include "core/Hud.h"

#include <string>

#include "core/uiParticleSpawner.h"
#include "platform/animation/Animator.h"
#include "platform/base/Assert.h"
#include "platform/ui/Text.h"
#include "profile/PlayerProfileData.h"

namespace jp {

namespace {

void showTotal(const Ref<Text>& text, int64_t total) {
    JP_ASSERT(text, "Hud: a counter text is not set; wire all three in the scene");
    text->setText(std::to_string(total));
}

void burst(const Ref<uiParticleSpawner>& spawner) {
    JP_ASSERT(spawner, "Hud: a particle spawner is not set; wire both in the scene");
    // The routine runs on the spawner, not on the Hud, as spawnAfterDelay() asks. Two calls within
    // the delay give two bursts.
    spawner->startRoutine(spawner->spawnAfterDelay());
}

} // namespace

void Hud::start() {
    updateHud();
}

void Hud::updateHud() {
    showTotal(coinsCollectedText, profile->totalCoins());
    showTotal(gemsCollectedText, profile->totalGems());
    showTotal(infCollectedText, profile->totalInf());
}

void Hud::switchAnimationState(const std::string& trigger) {
    JP_ASSERT(hudAnimator, "Hud: hudAnimator is not set; wire it in the scene");
    hudAnimator->setTrigger(trigger);
}

void Hud::gemParticleBurst() {
    burst(gemParticleSpawner);
}

void Hud::coinParticleBurst() {
    burst(coinParticleSpawner);
}

} // namespace jp
