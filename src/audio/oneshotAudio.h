#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/base/Ref.h"

namespace jp {

class PlayerProfileData;
class AudioClip;
class AudioSource;

// Plays sound effects by clip name through one source, so a new one-shot cuts off the
// one before it on the same player.
class oneshotAudio : public Behaviour {
public:
    PlayerProfileData* profile = nullptr; // scene data: the player's profile
    // Scene data: the clips asked for by name (shared with Resources' cache).
    std::vector<std::shared_ptr<AudioClip>> oneshotClips;
    // Scene data: the source that plays them.
    Ref<AudioSource> oneshotAudioSource;
    // Whether the last request (that passed the audio gate) found its clip.
    bool success = false;

    // Gated on the audio state being 1. Plays the clip named exactly `audioClipName`;
    // with duplicate names the last one in the list is heard. A missing name logs the
    // warning "Could not find audio clip <name>". A name given as a literal is not
    // copied into a string: playing a clip allocates nothing.
    void playOneShot(std::string_view audioClipName);
};

} // namespace jp
