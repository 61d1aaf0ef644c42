#include "audio/roundRobinAudio.h"

#include "audio/AudioGate.h"
#include "audio/AudioLevels.h"
#include "platform/base/Assert.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Random.h"

namespace jp {

void roundRobinAudio::start() {
    arrayLength = static_cast<int>(clips.size());
}

void roundRobinAudio::playRoundAudio() {
    if (!AudioGate::soundOn(*profile)) return;
    if (arrayLength <= 0) return;
    // A position left past the end (the list was shortened) starts over.
    if (clipNumb < 0 || clipNumb >= arrayLength) clipNumb = 0;
    const int index = clipNumb;
    clipNumb = clipNumb + 1;
    playClip(index);
    if (clipNumb == arrayLength) clipNumb = 0;
}

void roundRobinAudio::playRandAudio() {
    if (!AudioGate::soundOn(*profile)) return;
    if (arrayLength <= 0) return;
    // The upper bound is exclusive and one short of the list on purpose: the last clip
    // is never picked here (Random::range gives 0 for an empty range, so one clip plays).
    playClip(Random::range(0, arrayLength - 1));
}

void roundRobinAudio::playClip(int index) {
    JP_ASSERT(targetSource, "roundRobinAudio: targetSource is not set; wire it in the scene");
    // arrayLength is taken at start; a list shortened since then plays nothing past its end.
    if (index >= static_cast<int>(clips.size())) return;
    targetSource->setClip(clips[static_cast<size_t>(index)]);
    AudioLevels::applyEffects(*profile, *targetSource);
    targetSource->play();
}

} // namespace jp
