#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "support/TempFolder.h"
#include "platform/AudioClip.h"
#include "platform/Resources.h"
#include "support/CapturingLog.h"

namespace jp {
namespace {

// Writes a 16-bit PCM WAV of `frames` frames, every sample of channel c being values[c].
void writeWav(const std::filesystem::path& file, int rate, const std::vector<int16_t>& values, int frames) {
    const auto channels = static_cast<uint16_t>(values.size());
    const uint32_t dataBytes = static_cast<uint32_t>(frames) * channels * 2;
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff)); };
    auto u16 = [&](uint16_t v) { for (int i = 0; i < 2; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff)); };
    out << "RIFF";
    u32(36 + dataBytes);
    out << "WAVEfmt ";
    u32(16);
    u16(1); // PCM
    u16(channels);
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate) * channels * 2);
    u16(static_cast<uint16_t>(channels * 2));
    u16(16);
    out << "data";
    u32(dataBytes);
    for (int f = 0; f < frames; ++f) {
        for (int16_t v : values) u16(static_cast<uint16_t>(v));
    }
}

class AudioClipTest : public ::testing::Test {
protected:
    AudioClipTest() {
        Resources::setRoot(folder.path());
        Resources::clearCache();
        std::filesystem::create_directories(folder.path() / "sound");
    }
    ~AudioClipTest() override { Resources::clearCache(); }

    test::TempFolder folder;
    test::CapturingLog log;
};

// A clip keeps its file's channels in 16 bits at 44.1 kHz (a mono file takes a
// quarter of what stereo floats would); the mixer's view of it is stereo floats.
TEST_F(AudioClipTest, AWavKeepsItsChannelsAt44100AndPlaysAsStereoFloats) {
    struct Case {
        const char* name;
        int rate;
        std::vector<int16_t> values;
        int frames;
        int channels;
        float left, right;
    };
    const std::vector<Case> table = {
        {"mono", 44100, {16384}, 4410, 1, 0.5f, 0.5f},
        {"stereo", 44100, {8192, -16384}, 4410, 2, 0.25f, -0.5f},
        {"half_rate", 22050, {-8192}, 2205, 1, -0.25f, -0.25f},
        {"three_channels", 44100, {8192, 8192, 8192}, 4410, 2, 0.25f, 0.25f},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        writeWav(folder.path() / "sound" / (std::string(c.name) + ".wav"), c.rate, c.values, c.frames);
        auto clip = Resources::load<AudioClip>(std::string("sound/") + c.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), c.name);
        EXPECT_NEAR(clip->length(), 0.1f, 0.002f);
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->samples().size(), clip->frameCount() * static_cast<size_t>(c.channels));
        const size_t middle = clip->frameCount() / 2;
        EXPECT_NEAR(clip->left(middle), c.left, 0.001f);
        EXPECT_NEAR(clip->right(middle), c.right, 0.001f);
    }
}

TEST_F(AudioClipTest, LoadsAreCachedAndSharedWithLoadAll) {
    for (const char* name : {"tap10", "tap2", "tap1"}) {
        writeWav(folder.path() / "sound" / (std::string(name) + ".wav"), 44100, {0}, 10);
    }
    std::ofstream(folder.path() / "sound" / "notes.txt") << "not a clip";
    auto tap2 = Resources::load<AudioClip>("sound/tap2");
    EXPECT_EQ(Resources::load<AudioClip>("sound/tap2"), tap2);

    const auto all = Resources::loadAll<AudioClip>("sound");
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->name(), "tap1");
    EXPECT_EQ(all[1], tap2);
    EXPECT_EQ(all[2]->name(), "tap10");

    Resources::clearCache();
    EXPECT_NE(Resources::load<AudioClip>("sound/tap2"), tap2);
}

TEST_F(AudioClipTest, MissingAndDamagedFilesLoadAsNothing) {
    EXPECT_EQ(Resources::load<AudioClip>("sound/absent"), nullptr);
    EXPECT_TRUE(Resources::loadAll<AudioClip>("no_folder").empty());
    EXPECT_EQ(log.count(LogLevel::Warning), 0u);

    std::ofstream(folder.path() / "sound" / "broken.wav", std::ios::binary) << "RIFF\x10\0\0\0WAVEjunkjunk";
    EXPECT_EQ(Resources::load<AudioClip>("sound/broken"), nullptr);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "Could not read audio clip "));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "broken.wav: "));
}

} // namespace
} // namespace jp
