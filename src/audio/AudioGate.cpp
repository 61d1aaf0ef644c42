/*
 * Answers from the profile on each call and caches nothing.
 */
#include "audio/AudioGate.h"

#include "profile/PlayerProfileData.h"

namespace jp {

bool AudioGate::soundOn(PlayerProfileData& profile) {
    return profile.getAudioState() == 1;
}

} // namespace jp
