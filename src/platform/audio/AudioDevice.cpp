/*
 * Routes sound requests to whichever device is installed, or to a silent fallback when none is.
 * play() does the work common to all devices (null check, clamp, observer) and then hands over to
 * the device's own startVoice(). The installed pointer and the observer are shared by the whole
 * process.
 */
#include "platform/audio/AudioDevice.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/audio/NullAudioDevice.h"

namespace jp {

namespace {

// Counts from 1, so the 0 an AudioSource starts with matches no device.
uint64_t nextSerial = 1;
AudioDevice* installed = nullptr;

AudioDevice::PlayObserver& playObserver() {
    static AudioDevice::PlayObserver observer;
    return observer;
}

NullAudioDevice& nullDevice() {
    static NullAudioDevice device;
    return device;
}

} // namespace

AudioDevice::AudioDevice() : serial_(nextSerial++) {}

AudioDevice::~AudioDevice() {
    if (installed == this) installed = nullptr;
}

AudioDevice& AudioDevice::current() { return installed ? *installed : nullDevice(); }

void AudioDevice::setCurrent(AudioDevice* device) { installed = device; }

void AudioDevice::setPlayObserver(PlayObserver observer) { playObserver() = std::move(observer); }

void AudioDevice::prepare(const AudioClip& clip) { clip.frameCount(); }

VoiceId AudioDevice::play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    if (!clip) return {};
    volume = std::clamp(volume, 0.0f, 1.0f);
    if (const PlayObserver& observer = playObserver()) observer(*clip, volume, loop);
    return startVoice(std::move(clip), volume, loop);
}

} // namespace jp
