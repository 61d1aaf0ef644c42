/*
 * Keeps a fixed table of voices and adds their samples into one stereo block per mix() call.
 * start() picks a slot, fills it and returns an id built from slot and generation; the other calls
 * look that id up through find(), which turns away ids whose slot has been reused. mix() then runs
 * each playing voice through the path for decoded samples or the one for streams, and both clear
 * the playing flag when a voice runs out.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"

namespace jp {

namespace {

// A voice id is its slot in the low bits and the slot's generation above them, so an
// id of a voice that has since been replaced no longer matches.
constexpr uint32_t slotBits = 6;
// With 6 slot bits, slot 5 in generation 3 gives the id 3 * 64 + 5 = 197; masking with 63 gives
// back 5 and shifting gives 3.
constexpr uint32_t slotMask = (1u << slotBits) - 1;
static_assert(AudioMixer::voiceCount <= slotMask + 1, "voice slots must fit in the id's slot bits");

} // namespace

AudioMixer::Voice* AudioMixer::find(VoiceId voice) {
    return const_cast<Voice*>(static_cast<const AudioMixer*>(this)->find(voice));
}

const AudioMixer::Voice* AudioMixer::find(VoiceId voice) const {
    if (!voice) return nullptr;
    const size_t slot = voice.value & slotMask;
    // The slot bits can name 64 slots but the table holds 32, so this check must come before the
    // indexing.
    if (slot >= voiceCount) return nullptr;
    const Voice& v = voices_[slot];
    // A voice that has ended still matches until its slot is reused, which is why isPlaying() also
    // checks the playing flag.
    return v.generation == (voice.value >> slotBits) ? &v : nullptr;
}

// Takes the first idle slot, else the one-shot with the lowest start order. Loops are passed over,
// and voiceCount doubles as "none found yet", tested before it could be used as an index.
size_t AudioMixer::freeSlot() const {
    size_t oldest = voiceCount;
    for (size_t i = 0; i < voiceCount; ++i) {
        const Voice& v = voices_[i];
        if (!v.playing) return i;
        if (!v.loop && (oldest == voiceCount || v.startOrder < voices_[oldest].startOrder)) oldest = i;
    }
    return oldest;
}

VoiceId AudioMixer::start(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    if (!clip || clip->frameCount() == 0) return {};
    const size_t slot = freeSlot();
    if (slot == voiceCount) return {};
    // The stream is opened before the slot is touched, so a failure here leaves the one-shot that
    // would have given way still playing.
    std::unique_ptr<OggVorbisReader> stream;
    if (clip->streamed()) {
        stream = clip->openStream();
        if (!stream) return {};
    } else if (clip->samples().empty()) {
        return {};
    }
    Voice& v = voices_[slot];
    v.stream = std::move(stream);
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
        v->stream.reset();
    }
}

void AudioMixer::stopAll() {
    for (Voice& v : voices_) {
        v.playing = false;
        v.clip.reset();
        v.stream.reset();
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

void AudioMixer::mixSamples(Voice& v, float* out, size_t frames) {
    const AudioClip& clip = *v.clip;
    // Samples are interleaved, so 88200 samples in two channels make 44100 frames.
    const size_t length = clip.samples().size() / static_cast<size_t>(clip.channels());
    for (size_t i = 0; i < frames; ++i) {
        if (v.position >= length) {
            if (!v.loop) {
                // Only the flag changes here: letting go of the clip could free memory inside
                // mix().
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

void AudioMixer::mixStream(Voice& v, float* out, size_t frames) {
    const size_t channels = static_cast<size_t>(v.clip->channels());
    // The buffer holds 1024 mono frames or 512 stereo ones, so a larger block takes several reads.
    const size_t pieceFrames = streamPiece_.size() / channels;
    size_t i = 0;
    bool rewound = false; // a loop whose file gives nothing after a rewind ends
    while (i < frames) {
        const size_t got = v.stream->read(streamPiece_.data(), std::min(frames - i, pieceFrames));
        if (got == 0) {
            if (!v.loop || rewound || !v.stream->rewind()) {
                v.playing = false;
                break;
            }
            rewound = true;
            v.position = 0;
            continue;
        }
        rewound = false;
        for (size_t f = 0; f < got; ++f, ++i) {
            out[2 * i] += AudioClip::toFloat(streamPiece_[f * channels]) * v.volume;
            // In mono this index is the same sample as the left one, so both sides hear it; in
            // stereo it is the second of the pair.
            out[2 * i + 1] += AudioClip::toFloat(streamPiece_[f * channels + channels - 1]) * v.volume;
        }
        v.position += got;
    }
    // As with samples: a one-shot ends with the block that holds its last frame.
    if (!v.loop && v.position >= v.clip->frameCount()) v.playing = false;
}

void AudioMixer::mix(float* out, size_t frames) {
    std::fill(out, out + frames * AudioClip::outputChannels, 0.0f);
    for (Voice& v : voices_) {
        if (!v.playing) continue;
        if (v.stream) {
            mixStream(v, out, frames);
        } else {
            mixSamples(v, out, frames);
        }
    }
    // Clamping waits until all voices are summed: 0.8 + 0.8 - 0.7 gives 0.9, where clamping after
    // each voice would give 0.3.
    for (size_t i = 0; i < frames * AudioClip::outputChannels; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

} // namespace jp
