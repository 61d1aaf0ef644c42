#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace jp {

class OggVorbisReader;

// A sound: its name is the file stem ("tap" for "sound/sfx/tap.ogg"). Its samples are
// 16-bit in one or two interleaved channels at 44.1 kHz, as the file gives them (a WAV
// in another sample format or rate is converted when it loads, keeping its channels);
// the mixer turns them into the device's stereo floats as it plays (left(), right()).
//
// A clip from an Ogg Vorbis file reads nothing of it until asked for its length or
// channels (reading a file's headers unpacks its codebooks, and a scene loads dozens of
// sounds it does not play at once; a scene asks as it loads one, AudioDevice::prepare),
// and knows only those until a device that makes sound prepares or plays it: a short one
// is then decoded whole, once; a long one (music) is streamed, each
// voice decoding it while it plays (openStream()), so music costs neither start-up time
// nor memory. A silent run never decodes a sound at all. A file whose headers cannot be
// read (or give another rate than sampleRate) says why once, as a warning, and the clip
// is silent: no frames.
// Loaded through Resources::load<AudioClip>(path) (path without extension: ".ogg", else
// ".wav"), cached and shared through std::shared_ptr.
class AudioClip {
public:
    static constexpr int sampleRate = 44100;
    // What the mixer writes: interleaved stereo.
    static constexpr int outputChannels = 2;
    // An Ogg Vorbis clip longer than this is streamed rather than decoded whole.
    static constexpr float streamedFromSeconds = 3.0f;

    // `samples`: `channels` (1 or 2) interleaved per frame, at sampleRate; whole frames.
    AudioClip(std::string name, int channels, std::vector<int16_t> samples);
    // An Ogg Vorbis file, its headers read when first needed (main thread).
    AudioClip(std::string name, std::filesystem::path vorbisFile);
    ~AudioClip();

    const std::string& name() const { return name_; }
    int channels() const {
        readHeaders();
        return channels_;
    }
    // Sample frames (one sample of each channel).
    size_t frameCount() const {
        readHeaders();
        return frames_;
    }
    // Seconds.
    float length() const { return static_cast<float>(frameCount()) / sampleRate; }

    // Played from a stream rather than from samples().
    bool streamed() const {
        readHeaders();
        return streamed_;
    }
    // A reader at the clip's first sample, for a voice of a streamed clip; nullptr (with
    // a warning) when the file cannot be read any more.
    std::unique_ptr<OggVorbisReader> openStream() const;

    // The samples, decoded on the first call for a clip from a file (main thread; a
    // file that no longer decodes gives none, with a warning). Empty for a streamed clip.
    const std::vector<int16_t>& samples() const;

    // A frame's left and right sample as the mixer plays them, -1..1; a mono clip sounds
    // the same on both sides. `frame` below samples().size() / channels() (samples()
    // read the headers).
    float left(size_t frame) const { return toFloat(samples_[frame * static_cast<size_t>(channels_)]); }
    float right(size_t frame) const {
        return toFloat(samples_[frame * static_cast<size_t>(channels_) + static_cast<size_t>(channels_ - 1)]);
    }
    static float toFloat(int16_t sample) { return static_cast<float>(sample) * (1.0f / 32768.0f); }

private:
    void readHeaders() const {
        if (!headersRead_) readVorbisHeaders();
    }
    void readVorbisHeaders() const;

    std::string name_;
    std::filesystem::path vorbisFile_; // empty for a clip made from samples
    mutable bool headersRead_ = true;  // false until a file's are read
    mutable int channels_ = 1;
    mutable size_t frames_ = 0;
    mutable bool streamed_ = false;
    mutable bool decoded_ = false;
    mutable std::vector<int16_t> samples_;
};

} // namespace jp
