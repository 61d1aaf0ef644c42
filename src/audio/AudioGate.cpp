/*
 * Reduces the audio state stored in the profile to yes or no.
 */
#include "audio/AudioGate.h"

#include "profile/PlayerProfileData.h"

namespace jp {

bool AudioGate::soundOn() {
    return PlayerProfileData::getAudioState() == 1;
}

} // namespace jp
