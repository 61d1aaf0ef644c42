#pragma once

#include "platform/scene/Behaviour.h"

namespace jp {

class PlayerProfileData;

// The cat-selection scene's ambience: the AudioSource on this behaviour's own object,
// started when the scene starts (gated on the audio state being 1). Switching sound off
// later does not stop it.
class playCatSelectAmbience : public Behaviour {
public:
    PlayerProfileData* profile = nullptr; // scene data: the player's profile
    void start() override;
};

} // namespace jp
