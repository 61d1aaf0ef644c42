/*
 * Divides the profile's stored volume percentages by PlayerProfileData::fullVolume to get gains,
 * keeping no copy between calls.
 */
#include "audio/AudioLevels.h"

#include "platform/audio/AudioSource.h"
#include "profile/PlayerProfileData.h"

namespace jp {

namespace {

// Both operands are cast first, since integer division would give 0 for a level between 0 and
// full.
float fraction(int percent) { return static_cast<float>(percent) / static_cast<float>(PlayerProfileData::fullVolume); }

} // namespace

float AudioLevels::music(PlayerProfileData& profile) { return fraction(profile.getMusicVolume()); }

float AudioLevels::effects(PlayerProfileData& profile) { return fraction(profile.getEffectsVolume()); }

void AudioLevels::applyEffects(PlayerProfileData& profile, AudioSource& source) {
    source.setGain(effects(profile));
}

} // namespace jp
