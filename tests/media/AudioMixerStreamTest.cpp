#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <vector>

#include "OggFixture.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/OggVorbisReader.h"
#include "platform/pictures/Resources.h"
#include "support/AllocationCounter.h"
#include "support/TempFolder.h"

namespace jp {
namespace {

constexpr size_t block = 1024;

class AudioMixerStreamTest : public ::testing::Test {
protected:
    AudioMixerStreamTest() {
        Resources::setRoot(folder.path());
        Resources::clearCache();
        test::writeOgg(folder.path() / "music.ogg", test::toneSamples(AudioClip::streamedFromSeconds + 0.2f));
        streamed = Resources::load<AudioClip>("music");
    }
    ~AudioMixerStreamTest() override { Resources::clearCache(); }

    // The same sound decoded whole, as a clip of samples.
    std::shared_ptr<const AudioClip> wholeCopy() const {
        std::vector<int16_t> samples(streamed->frameCount());
        samples.resize(streamed->openStream()->read(samples.data(), samples.size()));
        return std::make_shared<AudioClip>("whole", 1, std::move(samples));
    }

    static std::vector<float> mixBlock(AudioMixer& mixer) {
        std::vector<float> out(block * AudioClip::outputChannels);
        mixer.mix(out.data(), block);
        return out;
    }

    test::TempFolder folder;
    std::shared_ptr<AudioClip> streamed;
};

// Decoding while mixing changes nothing of what is heard: the stream gives the very
// samples of a whole decode, through the seam of every loop.
TEST_F(AudioMixerStreamTest, AStreamedLoopSoundsAsItsWholeDecodeThroughTheSeam) {
    ASSERT_TRUE(streamed && streamed->streamed());
    AudioMixer byStream;
    AudioMixer bySamples;
    ASSERT_TRUE(byStream.start(streamed, 0.8f, true));
    ASSERT_TRUE(bySamples.start(wholeCopy(), 0.8f, true));
    const size_t blocks = 2 * streamed->frameCount() / block + 3;
    for (size_t b = 0; b < blocks; ++b) {
        ASSERT_EQ(mixBlock(byStream), mixBlock(bySamples)) << "block " << b;
    }
    EXPECT_EQ(byStream.playingCount(), 1u);
}

TEST_F(AudioMixerStreamTest, AStreamedOneShotEndsWithTheBlockOfItsLastFrame) {
    AudioMixer mixer;
    const VoiceId voice = mixer.start(streamed, 1.0f, false);
    ASSERT_TRUE(voice);
    const size_t lastBlock = (streamed->frameCount() - 1) / block;
    for (size_t b = 0; b < lastBlock; ++b) mixBlock(mixer);
    EXPECT_TRUE(mixer.isPlaying(voice));
    const std::vector<float> last = mixBlock(mixer);
    EXPECT_FALSE(mixer.isPlaying(voice));
    // After its last frame, silence.
    const size_t tail = streamed->frameCount() - lastBlock * block;
    for (size_t i = tail * 2; i < last.size(); ++i) ASSERT_EQ(last[i], 0.0f) << i;
}

TEST_F(AudioMixerStreamTest, AStreamWhoseFileHasGoneGetsNoVoice) {
    std::filesystem::remove(folder.path() / "music.ogg");
    AudioMixer mixer;
    EXPECT_FALSE(mixer.start(streamed, 1.0f, true));
    EXPECT_EQ(mixer.playingCount(), 0u);
}

// The audio callback must not allocate: once a stream has decoded its first pieces,
// mixing it on, through the rewind of its loop and back, allocates nothing. (libvorbis
// and libogg allocate with malloc itself, which the counter sees outside
// AddressSanitizer builds.)
TEST_F(AudioMixerStreamTest, MixingAWarmedStreamThroughItsLoopAllocatesNothing) {
    AudioMixer mixer;
    {
        // The counter sees the stream's own allocations: opening one makes its state.
        const test::AllocationCounter opening;
        ASSERT_TRUE(mixer.start(streamed, 1.0f, true));
        EXPECT_GT(opening.count(), 0u);
    }
    ASSERT_TRUE(mixer.start(wholeCopy(), 0.5f, true));
    std::vector<float> out(block * AudioClip::outputChannels);
    for (int b = 0; b < 8; ++b) mixer.mix(out.data(), block);
    const test::AllocationCounter allocations;
    const size_t blocks = 2 * streamed->frameCount() / block + 2;
    for (size_t b = 0; b < blocks; ++b) mixer.mix(out.data(), block);
    EXPECT_EQ(allocations.count(), 0u);
}

} // namespace
} // namespace jp
