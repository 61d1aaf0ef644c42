#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/OggVorbisReader.h"

namespace jp {

class AudioClip;

// Sums a fixed table of voices into interleaved stereo floats, turning each clip's
// 16-bit mono or stereo samples into them as it goes: the sound-card side of
// a device, free of any audio device library so that it can be tested. Not thread-safe:
// a device that mixes on an audio thread holds its lock around every call. A streamed
// clip (music) gets a reader of its own when its voice starts and is decoded piece by
// piece as it is mixed; any other clip is decoded whole, once, by start(). mix()
// allocates and frees nothing (clips and readers of ended voices are let go by the
// other calls).
class AudioMixer {
public:
    static constexpr size_t voiceCount = 32;

    // Starts a voice; when all are busy the oldest one-shot gives way. Empty id for an
    // empty clip, one whose file no longer decodes, or when every voice loops.
    VoiceId start(std::shared_ptr<const AudioClip> clip, float volume, bool loop);
    void stop(VoiceId voice);
    void stopAll();
    // 0..1 (clamped).
    void setVolume(VoiceId voice, float volume);
    // Until a one-shot's last sample has been mixed, or it is stopped.
    bool isPlaying(VoiceId voice) const;
    size_t playingCount() const;

    // Writes `frames` stereo frames (2 x frames floats) of every playing voice, summed
    // and clamped to -1..1, and moves each voice on.
    void mix(float* out, size_t frames);

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip; // kept after the end until the slot is reused
        std::unique_ptr<OggVorbisReader> stream; // a streamed clip's own reader, else null
        size_t position = 0;                   // next frame
        float volume = 1.0f;
        bool loop = false;
        bool playing = false;
        uint32_t generation = 0;
        uint64_t startOrder = 0;
    };

    Voice* find(VoiceId voice);
    const Voice* find(VoiceId voice) const;
    size_t freeSlot() const; // voiceCount when none can be had
    void mixSamples(Voice& v, float* out, size_t frames);
    void mixStream(Voice& v, float* out, size_t frames);

    std::array<Voice, voiceCount> voices_{};
    // Where a stream decodes each piece before it is mixed: up to 512 stereo frames.
    std::array<int16_t, 1024> streamPiece_{};
    uint64_t starts_ = 0;
};

} // namespace jp
