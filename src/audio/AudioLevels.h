#pragma once

namespace jp {

class AudioSource;
class PlayerProfileData;

// The player's two sound levels from the settings, as gains for AudioSource::setGain:
// one for the music (the main scene's loops and sting, the cat selection's ambience),
// one for every sound effect. Read afresh at each call, like the audio gate, so a
// changed level reaches the next sound at once. The gate still decides whether a sound
// starts at all; a level only says how loud it is heard.
class AudioLevels {
public:
    // 0..1.
    static float music(PlayerProfileData& profile);
    static float effects(PlayerProfileData& profile);
    // Sets the source's gain to the effects level: call before playing an effect on it.
    static void applyEffects(PlayerProfileData& profile, AudioSource& source);
};

} // namespace jp
