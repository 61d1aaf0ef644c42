#pragma once

#include <memory>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/base/Ref.h"

namespace jp {

class PlayerProfileData;
class AudioClip;
class AudioSource;

// Short sounds (taps, coins, browsing) played from a list, in turn or at random.
class roundRobinAudio : public Behaviour {
public:
    PlayerProfileData* profile = nullptr; // scene data: the player's profile
    // Scene data: the source and its clips (shared with Resources' cache).
    Ref<AudioSource> targetSource;
    std::vector<std::shared_ptr<AudioClip>> clips;
    // The number of clips, taken when the scene starts.
    int arrayLength = 0;
    // The next clip to play in turn; kept for the life of the object.
    int clipNumb = 0;

    void start() override;

    // Gated on the audio state being 1: plays clips[clipNumb] and moves on, wrapping.
    void playRoundAudio();
    // Gated: plays a clip picked uniformly among all but the last of the list (a list
    // of one always plays its only clip). The last clip is left out on purpose.
    void playRandAudio();

private:
    void playClip(int index);
};

} // namespace jp
