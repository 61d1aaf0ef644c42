#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/base/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"

namespace jp {

// A click on a button that leaves the scene, or a pickup's sound as it vanishes, would be
// cut the moment it starts if the end of the source ended its sound: what plays once
// plays out, and only a loop, which would never end, stops with its source.
AudioSource::~AudioSource() {
    if (playingLoops_ && onCurrentDevice()) AudioDevice::current().stop(voice_);
}

bool AudioSource::onCurrentDevice() const { return deviceSerial_ == AudioDevice::current().serial(); }

AudioDevice& AudioSource::adoptCurrentDevice() {
    AudioDevice& device = AudioDevice::current();
    if (deviceSerial_ != device.serial()) {
        // Ids of an earlier device mean nothing to this one.
        voice_ = {};
        oneShots_ = {};
        deviceSerial_ = device.serial();
    }
    return device;
}

void AudioSource::warnUnplayable(const char* what) {
    // Once per source: a scene that plays a missing clip on every tap says so once.
    if (warned_) return;
    warned_ = true;
    Log::warning("AudioSource on '" + sceneObject().name() + "' " + what);
}

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    if (onCurrentDevice()) AudioDevice::current().stop(voice_);
    voice_ = {};
    playing_ = false;
    clip_ = std::move(clip);
}

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    applyVolume();
}

void AudioSource::setGain(float gain) {
    gain_ = std::clamp(gain, 0.0f, 1.0f);
    applyVolume();
}

void AudioSource::setMute(bool mute) {
    mute_ = mute;
    applyVolume();
}

void AudioSource::applyVolume() {
    if (!onCurrentDevice()) return;
    AudioDevice& device = AudioDevice::current();
    device.setVolume(voice_, heardVolume(1.0f));
    for (const OneShot& shot : oneShots_) device.setVolume(shot.voice, heardVolume(shot.volumeScale));
}

void AudioSource::play() {
    if (!clip_) {
        warnUnplayable("has no clip to play");
        return;
    }
    if (!isActiveAndEnabled()) {
        warnUnplayable("cannot play while it or its object is disabled");
        return;
    }
    AudioDevice& device = adoptCurrentDevice();
    device.stop(voice_);
    voice_ = device.play(clip_, heardVolume(1.0f), loop_);
    playing_ = true;
    playingLoops_ = loop_;
    playingLength_ = clip_->length();
    startedAt_ = Time::time();
}

void AudioSource::playOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) {
        warnUnplayable("was given no clip to play once");
        return;
    }
    if (!isActiveAndEnabled()) {
        warnUnplayable("cannot play while it or its object is disabled");
        return;
    }
    AudioDevice& device = adoptCurrentDevice();
    volumeScale = std::max(volumeScale, 0.0f);
    oneShots_[nextOneShot_] = {device.play(std::move(clip), heardVolume(volumeScale), false), volumeScale};
    nextOneShot_ = (nextOneShot_ + 1) % oneShots_.size();
}

void AudioSource::stop() {
    if (onCurrentDevice()) {
        AudioDevice& device = AudioDevice::current();
        device.stop(voice_);
        for (const OneShot& shot : oneShots_) device.stop(shot.voice);
    }
    voice_ = {};
    oneShots_ = {};
    playing_ = false;
}

bool AudioSource::isPlaying() const {
    if (!playing_) return false;
    return playingLoops_ ? playingLength_ > 0.0f : Time::time() - startedAt_ < playingLength_;
}

void AudioSource::onEnabledChanged() {
    if (!enabled()) stop();
}

} // namespace jp
