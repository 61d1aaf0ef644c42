#pragma once

#include <cstdint>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioMixer.h"

namespace jp {

// The speakers through SDL audio: one output stream of stereo floats at 44.1 kHz that
// SDL converts to whatever the hardware takes, filled by an AudioMixer in SDL's audio
// callback. Mixing ourselves rather than through SDL_mixer keeps one clip format, our
// own voice ids and volumes, and a callback that allocates nothing.
class SdlAudioDevice final : public AudioDevice {
public:
    SdlAudioDevice() = default;
    // Closes the device.
    ~SdlAudioDevice() override;

    // Starts SDL audio if nobody has and opens the default output. When no output can
    // be opened the game runs silent, said once per device as a warning:
    // "No audio device: the game runs silent (<SDL error>)".
    bool open() override;
    void close() override;
    bool isOpen() const override { return device_ != 0; }
    // Decodes a short clip too while the device is open.
    void prepare(const AudioClip& clip) override;
    void stop(VoiceId voice) override;
    void setVolume(VoiceId voice, float volume) override;

protected:
    VoiceId startVoice(std::shared_ptr<const AudioClip> clip, float volume, bool loop) override;

private:
    // SDL's audio callback (audio thread): `self` is the device, `stream` `bytes` long.
    static void fill(void* self, uint8_t* stream, int bytes);
    void reportSilence(const char* why);

    uint32_t device_ = 0; // SDL_AudioDeviceID; 0 while closed
    bool startedAudio_ = false;
    bool silenceReported_ = false;
    AudioMixer mixer_;
};

} // namespace jp
