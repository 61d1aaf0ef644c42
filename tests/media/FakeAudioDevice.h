/*
 * An in-memory audio device for tests, which plays nothing and keeps a record of each voice the
 * code under test starts, changes or stops.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"

namespace jp::test {

// A device that remembers its voices: which clip, at what volume, whether still on.
class FakeAudioDevice final : public AudioDevice {
public:
    struct Voice {
        std::string clip;
        float volume;
        bool loop;
        bool stopped = false;
    };

    // The device built last becomes the current one.
    FakeAudioDevice() { AudioDevice::setCurrent(this); }

    bool open() override { return true; }
    void close() override {}
    bool isOpen() const override { return true; }
    void stop(VoiceId voice) override {
        // The voice is marked, not erased, so tests can still count all that were started. An
        // unknown id is ignored.
        if (auto v = voices.find(voice.value); v != voices.end()) v->second.stopped = true;
    }
    void setVolume(VoiceId voice, float volume) override {
        if (auto v = voices.find(voice.value); v != voices.end()) v->second.volume = volume;
    }

    // The voices still on, oldest first.
    std::vector<Voice> playing() const {
        std::vector<Voice> on;
        for (const auto& [id, v] : voices) {
            if (!v.stopped) on.push_back(v);
        }
        return on;
    }

    // Keyed by voice id; ids only grow, so map order is starting order.
    std::map<uint32_t, Voice> voices;

protected:
    VoiceId startVoice(std::shared_ptr<const AudioClip> clip, float volume, bool loop) override {
        // Incremented before use, so ids start at 1 and 0 is never handed out.
        voices[++last_] = Voice{clip->name(), volume, loop};
        return VoiceId{last_};
    }

private:
    uint32_t last_ = 0;
};

} // namespace jp::test
