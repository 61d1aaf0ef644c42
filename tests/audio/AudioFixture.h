#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/store/SettingsStore.h"
#include "profile/PlayerProfileData.h"
#include "support/SceneFixture.h"

namespace jp::test {

// A fresh engine and in-memory profile, with every clip the devices are asked to start
// written down by name, in order.
class AudioFixture : public ::testing::Test, public SceneFixture {
protected:
    AudioFixture() : store_(SettingsStore::openInMemory()), profile_(*store_) {
        AudioDevice::setPlayObserver([this](const AudioClip& clip, float, bool) { heard.push_back(clip.name()); });
    }
    ~AudioFixture() override {
        AudioDevice::setPlayObserver({});
    }

    // Any value, 1 meaning on; written straight to the store so odd values can be tried.
    void storeAudioState(int32_t state) { store_->setInt(PlayerProfileData::audioStateKey, state); }

    // The profile the sound players are handed (their scene data).
    PlayerProfileData& profile() { return profile_; }

    // A clip of silence `seconds` long.
    static std::shared_ptr<AudioClip> clip(std::string name, float seconds = 0.5f) {
        const auto frames = static_cast<size_t>(seconds * AudioClip::sampleRate);
        return std::make_shared<AudioClip>(std::move(name), 1, std::vector<int16_t>(frames, 0));
    }

    AudioSource& source(const std::string& name, std::shared_ptr<AudioClip> playing = nullptr) {
        AudioSource& s = object(name).addComponent<AudioSource>();
        s.setClip(std::move(playing));
        return s;
    }

    std::vector<std::string> heard;

private:
    std::unique_ptr<SettingsStore> store_;
    PlayerProfileData profile_;
};

} // namespace jp::test
