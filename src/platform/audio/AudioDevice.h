#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace jp {

class AudioClip;

// A sound playing on one device; 0 names none. A stale id (its voice ended and the
// slot was reused) is recognised and ignored.
struct VoiceId {
    uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const VoiceId&) const = default;
};

// Mixes clips to the speakers. It only mixes: AudioSource keeps the playback state (its
// own playhead in game time), so a silent device changes nothing the game can observe.
// One device is current per process (the null device, silent, until one is set).
// Main thread only; implementations guard what their audio thread shares.
class AudioDevice {
public:
    // Told of every clip any device is asked to start: clip (transient), volume, loop.
    using PlayObserver = std::function<void(const AudioClip& clip, float volume, bool loop)>;

    AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    // A current device being destroyed hands over to the null device.
    virtual ~AudioDevice();

    // True when the device plays from now on; false (the game runs silent) otherwise.
    virtual bool open() = 0;
    // Stops every voice. Closing a closed device is harmless.
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    // Starts `clip` from its beginning at `volume` (0..1), repeating when `loop`. The
    // device shares the clip until the voice ends. The play observer hears of it first.
    // An empty id when nothing plays (closed device, empty clip, every voice looping).
    VoiceId play(std::shared_ptr<const AudioClip> clip, float volume, bool loop);
    // Makes `clip` ready to start, so that its first play reads nothing from its file:
    // scenes ask it of each sound as they load it. The headers are read here; a device
    // that mixes samples decodes a clip that is not streamed too. A silent device needs
    // no samples, so a headless run still decodes nothing.
    virtual void prepare(const AudioClip& clip);
    // Ended, stale or empty ids are ignored.
    virtual void stop(VoiceId voice) = 0;
    // 0..1 (clamped); takes effect at once on a playing voice.
    virtual void setVolume(VoiceId voice, float volume) = 0;

    // Unique per device in the process, so a holder of voice ids can tell whether they
    // belong to the current device (a later device may reuse an earlier one's address).
    uint64_t serial() const { return serial_; }

    static AudioDevice& current();
    // Not owned; it must outlive its use. nullptr goes back to the null device.
    static void setCurrent(AudioDevice* device);
    // Process-wide; an empty observer removes it. For tests and tools.
    static void setPlayObserver(PlayObserver observer);

protected:
    // play() after the observer: volume already clamped, clip not null.
    virtual VoiceId startVoice(std::shared_ptr<const AudioClip> clip, float volume, bool loop) = 0;

private:
    uint64_t serial_;
};

} // namespace jp
