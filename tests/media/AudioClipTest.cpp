#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "support/TempFolder.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/OggVorbisReader.h"
#include "OggFixture.h"
#include "platform/pictures/Resources.h"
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

// The root-mean-square difference of two runs of samples, as a share of full scale.
float difference(const std::vector<int16_t>& a, const std::vector<int16_t>& b) {
    double sum = 0.0;
    for (size_t i = 0; i < a.size(); ++i) {
        const double d = (static_cast<double>(a[i]) - static_cast<double>(b[i])) / 32768.0;
        sum += d * d;
    }
    return static_cast<float>(std::sqrt(sum / static_cast<double>(a.size())));
}

// A clip found by its path without extension: the Ogg Vorbis file before a WAV of the
// same name. Loading reads nothing of the file, its length reads the headers only (a
// run that never plays it, a headless one, never decodes it), and its samples come on
// first use, close to what was encoded.
TEST_F(AudioClipTest, AnOggClipIsPreferredAndDecodedOnlyWhenItsSamplesAreWanted) {
    const std::vector<int16_t> tone = test::toneSamples(0.5f);
    test::writeOgg(folder.path() / "sound" / "tone.ogg", tone);
    writeWav(folder.path() / "sound" / "tone.wav", 44100, {0}, 10);
    test::writeOgg(folder.path() / "sound" / "unplayed.ogg", tone);
    test::writeOgg(folder.path() / "sound" / "unread.ogg", tone);

    // Gone between loading and the first question: loading had read nothing.
    const auto unread = Resources::load<AudioClip>("sound/unread");
    ASSERT_NE(unread, nullptr);
    std::filesystem::remove(folder.path() / "sound" / "unread.ogg");
    EXPECT_EQ(unread->frameCount(), 0u);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "unread.ogg: "));
    log.clear();

    const auto clip = Resources::load<AudioClip>("sound/tone");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "tone");
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frameCount(), tone.size());
    EXPECT_FALSE(clip->streamed());
    ASSERT_EQ(clip->samples().size(), tone.size());
    EXPECT_LT(difference(clip->samples(), tone), 0.01f);

    // Gone after loading: only a decode at first use can find that out.
    const auto unplayed = Resources::load<AudioClip>("sound/unplayed");
    ASSERT_NE(unplayed, nullptr);
    EXPECT_NEAR(unplayed->length(), 0.5f, 0.001f);
    std::filesystem::remove(folder.path() / "sound" / "unplayed.ogg");
    EXPECT_EQ(log.count(LogLevel::Warning), 0u);
    EXPECT_TRUE(unplayed->samples().empty());
    EXPECT_TRUE(log.contains(LogLevel::Warning, "Could not read audio clip "));
}

// Music: longer than AudioClip::streamedFromSeconds, it holds no samples; each reader
// decodes it from the start, piece by piece, and rewinds to loop.
TEST_F(AudioClipTest, ALongOggClipIsStreamedThroughReadersOfItsOwn) {
    const std::vector<int16_t> tone = test::toneSamples(AudioClip::streamedFromSeconds + 0.5f);
    test::writeOgg(folder.path() / "sound" / "music.ogg", tone);
    const auto clip = Resources::load<AudioClip>("sound/music");
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->streamed());
    EXPECT_TRUE(clip->samples().empty());
    EXPECT_EQ(clip->frameCount(), tone.size());

    const auto reader = clip->openStream();
    ASSERT_NE(reader, nullptr);
    std::vector<int16_t> streamed(tone.size() + 100);
    size_t got = 0;
    // In pieces of odd sizes, as a mixer asks for them.
    for (size_t piece = 700; got < streamed.size(); piece = piece * 7 % 1201 + 1) {
        const size_t n = reader->read(streamed.data() + got, std::min(piece, streamed.size() - got));
        if (n == 0) break;
        got += n;
    }
    ASSERT_EQ(got, tone.size());
    streamed.resize(got);
    EXPECT_LT(difference(streamed, tone), 0.01f);

    ASSERT_TRUE(reader->rewind());
    std::vector<int16_t> again(1000);
    ASSERT_EQ(reader->read(again.data(), again.size()), again.size());
    EXPECT_TRUE(std::equal(again.begin(), again.end(), streamed.begin()));
}

// Its headers are read when first asked for: it then says why, once, and plays as
// silence (no frames, no samples), where the game would have had no sound either.
TEST_F(AudioClipTest, AnOggClipThatCannotBePlayedIsSilentAndSaysWhy) {
    struct Case {
        const char* name;
        const char* reason;
    };
    std::ofstream(folder.path() / "sound" / "junk.ogg", std::ios::binary) << "OggS but nothing of Vorbis";
    test::writeOgg(folder.path() / "sound" / "slow.ogg", test::toneSamples(0.2f), 22050);
    for (const Case& c : {Case{"junk", "junk.ogg: "}, Case{"slow", "its rate is 22050 Hz, not 44100"}}) {
        SCOPED_TRACE(c.name);
        log.clear();
        const auto clip = Resources::load<AudioClip>(std::string("sound/") + c.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->frameCount(), 0u);
        EXPECT_FALSE(clip->streamed());
        EXPECT_TRUE(clip->samples().empty());
        EXPECT_TRUE(log.contains(LogLevel::Warning, c.reason));
        EXPECT_EQ(log.count(LogLevel::Warning), 1u);
    }
}

TEST_F(AudioClipTest, LoadAllListsOneClipPerNameWhicheverFilesItHas) {
    test::writeOgg(folder.path() / "sound" / "tap2.ogg", test::toneSamples(0.1f));
    writeWav(folder.path() / "sound" / "tap2.wav", 44100, {0}, 10);
    writeWav(folder.path() / "sound" / "tap10.wav", 44100, {0}, 10);
    test::writeOgg(folder.path() / "sound" / "tap1.ogg", test::toneSamples(0.1f));
    const auto all = Resources::loadAll<AudioClip>("sound");
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->name(), "tap1");
    EXPECT_EQ(all[1], Resources::load<AudioClip>("sound/tap2"));
    EXPECT_EQ(all[1]->frameCount(), 4410u); // the Ogg file's, not the WAV's
    EXPECT_EQ(all[2]->name(), "tap10");
}

} // namespace
} // namespace jp
