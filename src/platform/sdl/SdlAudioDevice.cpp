#include "platform/sdl/SdlAudioDevice.h"

#include <SDL.h>

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/base/Log.h"

namespace jp {

namespace {

// Held around every mixer call from the main thread, so the callback never sees a
// voice half-changed.
class AudioLock {
public:
    explicit AudioLock(uint32_t device) : device_(device) {
        if (device_) SDL_LockAudioDevice(device_);
    }
    ~AudioLock() {
        if (device_) SDL_UnlockAudioDevice(device_);
    }
    AudioLock(const AudioLock&) = delete;
    AudioLock& operator=(const AudioLock&) = delete;

private:
    uint32_t device_;
};

} // namespace

SdlAudioDevice::~SdlAudioDevice() { close(); }

void SdlAudioDevice::reportSilence(const char* why) {
    if (silenceReported_) return;
    silenceReported_ = true;
    Log::warning(std::string("No audio device: the game runs silent (") + why + ")");
}

bool SdlAudioDevice::open() {
    if (device_) return true;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            reportSilence(SDL_GetError());
            return false;
        }
        startedAudio_ = true;
    }
    SDL_AudioSpec want{};
    want.freq = AudioClip::sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = AudioClip::outputChannels;
    want.samples = 1024; // about 23 ms: short enough for taps, long enough not to starve
    want.callback = &SdlAudioDevice::fill;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts our format to the hardware's.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        reportSilence(SDL_GetError());
        if (startedAudio_) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            startedAudio_ = false;
        }
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioDevice::close() {
    if (device_) {
        // Closing waits for a running callback, after which the mixer is ours alone.
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    mixer_.stopAll();
    if (startedAudio_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        startedAudio_ = false;
    }
}

void SdlAudioDevice::prepare(const AudioClip& clip) {
    AudioDevice::prepare(clip);
    if (device_ && !clip.streamed()) clip.samples();
}

VoiceId SdlAudioDevice::startVoice(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    if (!device_) return {};
    // A clip's first play decodes it: before the lock, so the callback waits for nothing.
    if (!clip->streamed()) clip->samples();
    AudioLock lock(device_);
    return mixer_.start(std::move(clip), volume, loop);
}

void SdlAudioDevice::stop(VoiceId voice) {
    AudioLock lock(device_);
    mixer_.stop(voice);
}

void SdlAudioDevice::setVolume(VoiceId voice, float volume) {
    AudioLock lock(device_);
    mixer_.setVolume(voice, volume);
}

void SdlAudioDevice::fill(void* self, uint8_t* stream, int bytes) {
    auto& device = *static_cast<SdlAudioDevice*>(self);
    const size_t frames = static_cast<size_t>(bytes) / (sizeof(float) * AudioClip::outputChannels);
    device.mixer_.mix(reinterpret_cast<float*>(stream), frames);
}

} // namespace jp
