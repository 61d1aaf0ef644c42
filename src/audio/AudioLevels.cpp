#include "audio/AudioLevels.h"

#include "platform/audio/AudioSource.h"
#include "profile/PlayerProfileData.h"

namespace jp {

namespace {

float fraction(int percent) { return static_cast<float>(percent) / static_cast<float>(PlayerProfileData::fullVolume); }

} // namespace

float AudioLevels::music() { return fraction(PlayerProfileData::getMusicVolume()); }

float AudioLevels::effects() { return fraction(PlayerProfileData::getEffectsVolume()); }

void AudioLevels::applyEffects(AudioSource& source) { source.setGain(effects()); }

} // namespace jp
