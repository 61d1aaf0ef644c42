#pragma once

namespace jp {

class PlayerProfileData;

// The one switch every sound player asks before starting a sound: the profile's audio
// state must be exactly 1 (any other stored value means off). Read afresh each call.
class AudioGate {
public:
    static bool soundOn(PlayerProfileData& profile);
};

} // namespace jp
