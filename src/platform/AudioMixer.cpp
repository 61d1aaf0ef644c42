#include "platform/AudioMixer.h"

#include <algorithm>

#include "platform/AudioClip.h"

namespace jp {

namespace {

// A voice id is its slot in the low bits and the slot's generation above them, so an
// id of a voice that has since been replaced no longer matches.
constexpr uint32_t slotBits = 6;
constexpr uint32_t slotMask = (1u << slotBits) - 1;
static_assert(AudioMixer::voiceCount <= slotMask + 1, "voice slots must fit in the id's slot bits");

} // namespace

AudioMixer::Voice* AudioMixer::find(VoiceId voice) {
    return const_cast<Voice*>(static_cast<const AudioMixer*>(this)->find(voice));
}

const AudioMixer::Voice* AudioMixer::find(VoiceId voice) const {
    if (!voice) return nullptr;
    const size_t slot = voice.value & slotMask;
    // The slot bits can hold up to 63 but the table has 32 entries, so an id not made by start()
    // could index past its end.
    if (slot >= voiceCount) return nullptr;
    const Voice& v = voices_[slot];
    // A finished voice still matches until its slot is reused, which is why isPlaying() checks the
    // flag as well.
    return v.generation == (voice.value >> slotBits) ? &v : nullptr;
}

size_t AudioMixer::freeSlot() const {
    size_t oldest = voiceCount;
    for (size_t i = 0; i < voiceCount; ++i) {
        const Voice& v = voices_[i];
        if (!v.playing) return i;
        // voiceCount stands for "none found yet", and testing it first keeps voices_[oldest]
        // within the table.
        if (!v.loop && (oldest == voiceCount || v.startOrder < voices_[oldest].startOrder)) oldest = i;
    }
    return oldest;
}

VoiceId AudioMixer::start(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    if (!clip || clip->frameCount() == 0) return {};
    const size_t slot = freeSlot();
    if (slot == voiceCount) return {};
    Voice& v = voices_[slot];
    // Generations wrap within the bits left above the slot, skipping 0 so no id is empty.
    v.generation = (v.generation + 1) & (~0u >> slotBits);
    if (v.generation == 0) v.generation = 1;
    v.clip = std::move(clip);
    v.position = 0;
    v.volume = std::clamp(volume, 0.0f, 1.0f);
    v.loop = loop;
    v.playing = true;
    v.startOrder = ++starts_;
    return VoiceId{(v.generation << slotBits) | static_cast<uint32_t>(slot)};
}

void AudioMixer::stop(VoiceId voice) {
    if (Voice* v = find(voice)) {
        v->playing = false;
        v->clip.reset();
    }
}

void AudioMixer::stopAll() {
    for (Voice& v : voices_) {
        v.playing = false;
        v.clip.reset();
    }
}

void AudioMixer::setVolume(VoiceId voice, float volume) {
    if (Voice* v = find(voice)) v->volume = std::clamp(volume, 0.0f, 1.0f);
}

bool AudioMixer::isPlaying(VoiceId voice) const {
    const Voice* v = find(voice);
    return v && v->playing;
}

size_t AudioMixer::playingCount() const {
    return static_cast<size_t>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.playing; }));
}

void AudioMixer::mix(float* out, size_t frames) {
    std::fill(out, out + frames * AudioClip::outputChannels, 0.0f);
    for (Voice& v : voices_) {
        if (!v.playing) continue;
        const AudioClip& clip = *v.clip;
        const size_t length = clip.frameCount();
        for (size_t i = 0; i < frames; ++i) {
            if (v.position >= length) {
                if (!v.loop) {
                    v.playing = false;
                    break;
                }
                v.position = 0;
            }
            out[2 * i] += clip.left(v.position) * v.volume;
            out[2 * i + 1] += clip.right(v.position) * v.volume;
            ++v.position;
        }
        // A one-shot whose last sample went out in this block is over now, not a block later.
        if (!v.loop && v.position >= length) v.playing = false;
    }
    for (size_t i = 0; i < frames * AudioClip::outputChannels; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

} // namespace jp
