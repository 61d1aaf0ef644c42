#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace jp {

// A decoded sound: its name is the file stem ("tap" for "sound/sfx/tap.wav") and its
// samples are in the one format the mixer plays, interleaved stereo floats (-1..1) at
// 44.1 kHz, whatever the file held. Loaded through Resources::load<AudioClip>(path)
// (path without ".wav"), cached and shared through std::shared_ptr.
class AudioClip {
public:
    static constexpr int sampleRate = 44100;
    static constexpr int channels = 2;

    // `samples`: left, right, left, right... at sampleRate; an even count.
    AudioClip(std::string name, std::vector<float> samples);

    const std::string& name() const { return name_; }
    const std::vector<float>& samples() const { return samples_; }
    // Sample frames (one left and one right sample each).
    size_t frameCount() const { return samples_.size() / channels; }
    // Seconds.
    float length() const { return static_cast<float>(frameCount()) / sampleRate; }

private:
    std::string name_;
    std::vector<float> samples_;
};

} // namespace jp
