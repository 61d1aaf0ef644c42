#pragma once

#include <cstdint>

#include "platform/audio/AudioDevice.h"

namespace jp {

// The silent device: always open, plays nothing, but hands out voice ids so that
// callers behave as they would with sound. Current until another device is set.
class NullAudioDevice final : public AudioDevice {
public:
    bool open() override { return true; }
    void close() override {}
    bool isOpen() const override { return true; }
    void stop(VoiceId) override {}
    void setVolume(VoiceId, float) override {}

protected:
    VoiceId startVoice(std::shared_ptr<const AudioClip> clip, float volume, bool loop) override;

private:
    uint32_t lastVoice_ = 0;
};

} // namespace jp
