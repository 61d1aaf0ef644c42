#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/base/Ref.h"

namespace jp {

class PlayerProfileData;
class AudioSource;

// A sound the scene may start on demand; nothing in the game calls it.
class playIntroSound : public Behaviour {
public:
    PlayerProfileData* profile = nullptr; // scene data: the player's profile
    // Scene data.
    Ref<AudioSource> src;

    // Gated on the audio state being 1: starts src.
    void playTheIntroSound();
};

} // namespace jp
