#include "audio/oneshotAudio.h"

#include "audio/AudioGate.h"
#include "audio/AudioLevels.h"
#include "platform/base/Assert.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"

namespace jp {

void oneshotAudio::playOneShot(std::string_view audioClipName) {
    // The gate comes first: with sound off not even a missing name is reported.
    if (!AudioGate::soundOn(*profile)) return;
    JP_ASSERT(oneshotAudioSource, "oneshotAudio: oneshotAudioSource is not set; wire it in the scene");
    success = false;
    // No early exit: with duplicate names the last match is the one heard.
    for (const std::shared_ptr<AudioClip>& clip : oneshotClips) {
        if (!clip || clip->name() != audioClipName) continue;
        oneshotAudioSource->setClip(clip);
        AudioLevels::applyEffects(*profile, *oneshotAudioSource);
        oneshotAudioSource->play();
        success = true;
    }
    if (!success) Log::warning("Could not find audio clip " + std::string(audioClipName));
}

} // namespace jp
