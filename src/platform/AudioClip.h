#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace jp {

// A decoded sound: its name is the file stem ("tap" for "sound/sfx/tap.wav"). Its
// samples are held as the file gives them, 16-bit in one or two interleaved channels,
// at 44.1 kHz (a file in another sample format or rate is converted when it loads,
// keeping its channels): a mono file takes a quarter of what stereo floats would. The
// mixer turns them into the device's stereo floats as it plays (left(), right()).
// Loaded through Resources::load<AudioClip>(path) (path without ".wav"), cached and
// shared through std::shared_ptr.
class AudioClip {
public:
    static constexpr int sampleRate = 44100;
    // What the mixer writes: interleaved stereo.
    static constexpr int outputChannels = 2;

    // `samples`: `channels` (1 or 2) interleaved per frame, at sampleRate; whole frames.
    AudioClip(std::string name, int channels, std::vector<int16_t> samples);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    const std::vector<int16_t>& samples() const { return samples_; }
    // Sample frames (one sample of each channel).
    size_t frameCount() const { return samples_.size() / static_cast<size_t>(channels_); }
    // Seconds.
    float length() const { return static_cast<float>(frameCount()) / sampleRate; }

    // A frame's left and right sample as the mixer plays them, -1..1; a mono clip sounds
    // the same on both sides. `frame` below frameCount().
    float left(size_t frame) const { return toFloat(samples_[frame * static_cast<size_t>(channels_)]); }
    float right(size_t frame) const {
        return toFloat(samples_[frame * static_cast<size_t>(channels_) + static_cast<size_t>(channels_ - 1)]);
    }

private:
    static float toFloat(int16_t sample) { return static_cast<float>(sample) * (1.0f / 32768.0f); }

    std::string name_;
    int channels_;
    std::vector<int16_t> samples_;
};

} // namespace jp
