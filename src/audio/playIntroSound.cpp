/*
 * Starts one wired source at the music level when the audio gate allows it.
 */
#include "audio/playIntroSound.h"

#include "audio/AudioGate.h"
#include "audio/AudioLevels.h"
#include "platform/base/Assert.h"
#include "platform/audio/AudioSource.h"

namespace jp {

void playIntroSound::playTheIntroSound() {
    if (!AudioGate::soundOn(*profile)) return;
    // Checked after the gate, so an unset src goes unnoticed while sound is off.
    JP_ASSERT(src, "playIntroSound: src is not set; wire it in the scene");
    src->setGain(AudioLevels::music(*profile));
    src->play();
}

} // namespace jp
