/*
 * Plays small hand-made clips through AudioMixer and checks the mixed floats, then drives
 * SdlAudioDevice under a driver chosen by environment variable. clipOf builds the input and
 * mixLeft pulls the output. In the mixer tests no device is involved, so voices advance only when
 * a test mixes, and each mix carries on where the last one stopped. The device tests set the
 * driver before opening and read warnings from a CapturingLog.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "support/AllocationCounter.h"
#include "support/CapturingLog.h"

namespace jp {
namespace {

// A stereo clip whose frames carry these left samples (right = -left), in 16 bits:
// values of whole 1/32768ths come out of the mixer exactly.
std::shared_ptr<const AudioClip> clipOf(std::vector<float> left) {
    std::vector<int16_t> samples;
    for (float v : left) {
        // Inputs must stay below 1.0: 0.5 becomes 16384, but 1.0 would become 32768, one more than
        // int16_t holds. A value such as 0.1 is rounded (3276.8 to 3277), so it suits only tests
        // that do not compare samples exactly.
        const auto sample = static_cast<int16_t>(std::lround(v * 32768.0f));
        samples.push_back(sample);
        samples.push_back(static_cast<int16_t>(-sample));
    }
    return std::make_shared<AudioClip>("clip", 2, std::move(samples));
}

std::vector<float> mixLeft(AudioMixer& mixer, size_t frames) {
    // 9.0 lies outside the mixer's -1..1 output, so a sample that mix left unwritten shows up in
    // the comparison.
    std::vector<float> out(frames * 2, 9.0f);
    mixer.mix(out.data(), frames);
    std::vector<float> left;
    for (size_t i = 0; i < frames; ++i) {
        left.push_back(out[2 * i]);
        // Volume, summing and a symmetric clamp all keep right = -left, so this holds for any mix
        // made only of clipOf clips.
        EXPECT_EQ(out[2 * i + 1], -out[2 * i]);
    }
    return left;
}

TEST(AudioMixerTest, VoicesAreScaledSummedAndClamped) {
    AudioMixer mixer;
    mixer.start(clipOf({0.5f, 0.5f, 0.5f}), 0.5f, false);
    // Takes two of the three frames at 0.5 * 0.5 = 0.25, leaving one to overlap the next clip.
    EXPECT_EQ(mixLeft(mixer, 2), (std::vector<float>{0.25f, 0.25f}));
    mixer.start(clipOf({0.875f, 0.875f}), 1.0f, false);
    // The first frame is 0.25 + 0.875 = 1.125, clamped to 1.0; by the second the first voice has
    // run out and 0.875 is heard alone.
    EXPECT_EQ(mixLeft(mixer, 2), (std::vector<float>{1.0f, 0.875f}));
}

// A mono clip, as the game's files are, sounds the same on both sides; its 16-bit
// samples become the floats -1..1 (full scale is 32768).
TEST(AudioMixerTest, AMonoClipPlaysOnBothSides) {
    AudioMixer mixer;
    mixer.start(std::make_shared<AudioClip>("mono", 1, std::vector<int16_t>{16384, -32768, 8192}), 1.0f, false);
    // Mixed directly because mixLeft expects the right side negated, while here both sides are
    // equal.
    std::vector<float> out(6, 9.0f);
    mixer.mix(out.data(), 3);
    EXPECT_EQ(out, (std::vector<float>{0.5f, 0.5f, -1.0f, -1.0f, 0.25f, 0.25f}));
}

TEST(AudioMixerTest, AOneShotEndsAtItsLastSampleAndALoopWraps) {
    AudioMixer mixer;
    const VoiceId once = mixer.start(clipOf({0.125f, 0.1875f}), 1.0f, false);
    const VoiceId loop = mixer.start(clipOf({0.0f, 0.25f, 0.5f}), 1.0f, true);
    // Five frames outlast both clips: 0.125 + 0, then 0.1875 + 0.25 = 0.4375, then the loop alone
    // with 0.5 and, wrapped, 0 and 0.25.
    const auto left = mixLeft(mixer, 5);
    EXPECT_FLOAT_EQ(left[0], 0.125f);
    EXPECT_FLOAT_EQ(left[1], 0.4375f);
    EXPECT_FLOAT_EQ(left[2], 0.5f);
    EXPECT_FLOAT_EQ(left[3], 0.0f);
    EXPECT_FLOAT_EQ(left[4], 0.25f);
    EXPECT_FALSE(mixer.isPlaying(once));
    EXPECT_TRUE(mixer.isPlaying(loop));
}

TEST(AudioMixerTest, StopAndVolumeReachOnlyTheirOwnVoice) {
    AudioMixer mixer;
    const VoiceId first = mixer.start(clipOf({0.5f}), 1.0f, true);
    mixer.stop(first);
    const VoiceId second = mixer.start(clipOf({0.5f}), 1.0f, true); // takes the freed slot
    // The old id must no longer match: otherwise this would end the second voice, or the next line
    // would mute it.
    mixer.stop(first);
    mixer.setVolume(first, 0.0f);
    EXPECT_TRUE(mixer.isPlaying(second));
    EXPECT_EQ(mixLeft(mixer, 1), (std::vector<float>{0.5f}));
    mixer.setVolume(second, 0.5f);
    EXPECT_EQ(mixLeft(mixer, 1), (std::vector<float>{0.25f}));
}

TEST(AudioMixerTest, WhenAllVoicesAreBusyTheOldestOneShotGivesWay) {
    AudioMixer mixer;
    const VoiceId music = mixer.start(clipOf({0.1f}), 1.0f, true);
    std::vector<VoiceId> shots;
    // Counts from 1 because the music already holds a voice. Nothing is mixed here, so no shot
    // ends by itself and the late one must displace another; the music is older still, but loops.
    for (size_t i = 1; i < AudioMixer::voiceCount; ++i) shots.push_back(mixer.start(clipOf({0.1f, 0.1f}), 1.0f, false));
    const VoiceId late = mixer.start(clipOf({0.1f}), 1.0f, false);
    EXPECT_TRUE(late);
    EXPECT_TRUE(mixer.isPlaying(music));
    EXPECT_FALSE(mixer.isPlaying(shots.front()));
    EXPECT_TRUE(mixer.isPlaying(shots.back()));
    EXPECT_EQ(mixer.playingCount(), AudioMixer::voiceCount);
}

TEST(AudioMixerTest, AnEmptyClipGetsNoVoice) {
    AudioMixer mixer;
    EXPECT_FALSE(mixer.start(clipOf({}), 1.0f, true));
    EXPECT_FALSE(mixer.start(nullptr, 1.0f, false));
    EXPECT_EQ(mixer.playingCount(), 0u);
}

// Restores SDL_AUDIODRIVER after a test changes it.
class AudioDriverOverride {
public:
    explicit AudioDriverOverride(const char* driver) {
        // Copied into a string because setenv may invalidate the pointer getenv returned.
        // previous_ stays empty if the variable was unset, which tells the destructor to remove
        // it.
        if (const char* was = std::getenv("SDL_AUDIODRIVER")) previous_ = was;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~AudioDriverOverride() {
        if (previous_.empty()) unsetenv("SDL_AUDIODRIVER");
        else setenv("SDL_AUDIODRIVER", previous_.c_str(), 1);
    }

private:
    std::string previous_;
};

TEST(SdlAudioDeviceTest, TheDummyDriverOpensAndPlays) {
    // Declared before the device, so it is set before open and restored only after the device is
    // destroyed.
    AudioDriverOverride driver("dummy");
    test::CapturingLog log;
    SdlAudioDevice device;
    ASSERT_TRUE(device.open());
    EXPECT_TRUE(device.isOpen());
    const VoiceId voice = device.play(clipOf({0.1f, 0.2f}), 1.0f, true);
    EXPECT_TRUE(voice);
    device.setVolume(voice, 0.5f);
    device.stop(voice);
    device.close();
    EXPECT_FALSE(device.isOpen());
    EXPECT_FALSE(device.play(clipOf({0.1f}), 1.0f, false));
    EXPECT_EQ(log.count(LogLevel::Warning), 0u);
}

// A scene makes its sounds ready as it loads them: on a device that makes sound a short
// clip is decoded then, and its first play reads and allocates nothing.
TEST(SdlAudioDeviceTest, APreparedClipPlaysTheFirstTimeWithoutDecoding) {
    AudioDriverOverride driver("dummy");
    test::CapturingLog log;
    SdlAudioDevice device;
    ASSERT_TRUE(device.open());
    const auto clip = std::make_shared<AudioClip>("coin", std::string(JETPURR_ASSET_DIR) + "/sound/sfx/coin.ogg");
    device.prepare(*clip);
    ASSERT_FALSE(clip->streamed());
    size_t allocated = 0;
    VoiceId voice;
    {
        const test::AllocationCounter allocations;
        voice = device.play(clip, 1.0f, false);
        // Read before any expectation runs, so that allocations made by the test framework are not
        // counted.
        allocated = allocations.count();
    }
    EXPECT_TRUE(voice);
    // Asked only after the count is taken, since samples() would itself decode a clip that was not
    // ready.
    EXPECT_GT(clip->samples().size(), 0u);
    EXPECT_EQ(allocated, 0u);
    device.close();
    EXPECT_EQ(log.count(LogLevel::Warning), 0u);
}

// Once per device, however often it retries; a later device of the same process is
// told nothing by an earlier one and says so itself.
TEST(SdlAudioDeviceTest, WithoutAnyDeviceTheGameRunsSilentAndSaysSoOnce) {
    AudioDriverOverride driver("no_such_driver");
    for (int device = 0; device < 2; ++device) {
        // A fresh log each round, so the second device's warning is counted apart from the
        // first's.
        test::CapturingLog log;
        SdlAudioDevice audio;
        EXPECT_FALSE(audio.open());
        EXPECT_FALSE(audio.open());
        EXPECT_FALSE(audio.play(clipOf({0.1f}), 1.0f, false));
        // Stops the test here if the log is empty, as the lines below index its first entry.
        ASSERT_EQ(log.count(LogLevel::Warning), 1u) << "device " << device;
        EXPECT_TRUE(log.lines()[0].text.starts_with("No audio device: the game runs silent ("));
        EXPECT_TRUE(log.lines()[0].text.ends_with(")"));
    }
}

} // namespace
} // namespace jp
