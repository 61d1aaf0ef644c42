#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioMixer.h"

namespace jp::test {

// A device that hears what the game plays: the real mixer, run by hand in step with the
// frames a test steps, and the loudness of what it mixed since the last look. Made the
// current device for its life (the null device is current again after it).
class ListeningAudioDevice final : public AudioDevice {
public:
    ListeningAudioDevice();

    bool open() override { return true; }
    void close() override { mixer_.stopAll(); }
    bool isOpen() const override { return true; }
    void stop(VoiceId voice) override { mixer_.stop(voice); }
    void setVolume(VoiceId voice, float volume) override { mixer_.setVolume(voice, volume); }

    // Mixes `seconds` of sound, as the sound card would take it while they pass.
    void listen(float seconds);
    // The RMS level, in dB of full scale, of everything mixed since the last call (both
    // channels); -inf for silence.
    double takeRmsDb();

protected:
    VoiceId startVoice(std::shared_ptr<const AudioClip> clip, float volume, bool loop) override {
        return mixer_.start(std::move(clip), volume, loop);
    }

private:
    AudioMixer mixer_;
    std::vector<float> piece_;
    double sumOfSquares_ = 0.0;
    size_t samples_ = 0;
};

} // namespace jp::test
