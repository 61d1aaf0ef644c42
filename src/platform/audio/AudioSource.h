#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/audio/AudioDevice.h"
#include "platform/scene/Component.h"

namespace jp {

class AudioClip;

// Plays clips from a scene object. The source keeps its own playhead in game time
// (Time::time()), so whether it is playing does not depend on a sound card; the current
// AudioDevice only makes it heard. Stopped when the source is disabled; when its object
// is destroyed (a scene load too), a loop stops and whatever plays once plays out.
class AudioSource : public Component {
public:
    AudioSource() = default;
    ~AudioSource() override;

    // Shared with Resources' cache; may be null. Changing it stops what play() started.
    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    void setClip(std::shared_ptr<AudioClip> clip);

    // 0..1 (clamped), default 1; changes what is playing at once, one-shots included.
    float volume() const { return volume_; }
    void setVolume(float volume);
    // A second factor of what is heard, 0..1 (clamped), default 1: the player's own level
    // for this kind of sound, kept apart from the volume the scene gives the source (and
    // the fades the game makes with it). Changes what is playing at once, like volume.
    float gain() const { return gain_; }
    void setGain(float gain);
    // Read by play(); a change waits for the next play().
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    // A muted source plays on, unheard, and is still playing.
    bool mute() const { return mute_; }
    void setMute(bool mute);

    // Starts the clip from its beginning, cutting what play() started before. Without a
    // clip, or on a disabled source, nothing plays (a warning the first time).
    void play();
    // Ends what play() and playOneShot() started.
    void stop();
    // Plays `clip` once at volume x volumeScale over whatever else plays, without
    // changing the source's clip or playhead. Null clip: nothing (warned once).
    void playOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
    // What play() started: true until the clip's length has passed in game time, and
    // for as long as it loops, until stop(). One-shots do not count.
    bool isPlaying() const;

private:
    struct OneShot {
        VoiceId voice;
        float volumeScale = 1.0f;
    };

    void onEnabledChanged() override;
    // Whether ids held now belong to the current device.
    bool onCurrentDevice() const;
    // The current device, forgetting ids held for an earlier one.
    AudioDevice& adoptCurrentDevice();
    float heardVolume(float scale) const { return mute_ ? 0.0f : volume_ * gain_ * scale; }
    // Tells the device the heard volume of every voice held.
    void applyVolume();
    void warnUnplayable(const char* what);

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.0f;
    float gain_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;

    bool playing_ = false;
    bool playingLoops_ = false;
    float startedAt_ = 0.0f;     // game time of play()
    float playingLength_ = 0.0f; // seconds of the clip play() started
    VoiceId voice_{};
    // The latest one-shots, so stop(), volume and mute reach them; older ones play out.
    std::array<OneShot, 4> oneShots_{};
    size_t nextOneShot_ = 0;
    uint64_t deviceSerial_ = 0;
    bool warned_ = false;
};

} // namespace jp
