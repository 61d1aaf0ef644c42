/*
 * Runs runSynth on small JSON definitions in a folder of the test's own and checks its return
 * code, its diagnostics text and the files it leaves. Successful runs cover WAV and Ogg Vorbis
 * output; failed ones must name the input file and leave no new or changed clip. The fixture is
 * built anew for each test, so folder and diagnostics start empty.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <vector>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "platform/audio/OggVorbisReader.h"
#include "synth/SynthTool.h"

namespace jp::synth {
namespace {

namespace fs = std::filesystem;

class SynthToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The random number keeps test programs that run at the same time out of each other's
        // folders.
        folder_ = fs::temp_directory_path() /
                  ("jetpurr-synth-" + std::to_string(std::random_device{}()));
        fs::create_directories(folder_);
    }
    // Runs after a failed ASSERT too, so the folder goes even when a test stops early.
    void TearDown() override { fs::remove_all(folder_); }

    fs::path write(const std::string& name, const std::string& text) {
        const fs::path path = folder_ / name;
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    fs::path folder_;
    // Collects the text of every run in a test, so one check at the end covers them all.
    std::ostringstream diagnostics_;
};

TEST_F(SynthToolTest, WritesTheClipIntoANewFolder) {
    const fs::path input =
        write("tap.json", R"({"wave": "square", "frequency": 660, "envelope": {"decay": 0.1}})");
    const fs::path output = folder_ / "sound" / "sfx" / "tap.wav";

    EXPECT_EQ(runSynth(input, output, diagnostics_), 0);
    EXPECT_EQ(diagnostics_.str(), "");
    // 44 bytes of WAV header, then 2 bytes for each of 4410 samples: 0.1 s at 44100 Hz, 8864 bytes
    // in all.
    EXPECT_EQ(fs::file_size(output), 44u + 2 * 4410);
    // The .partial name beside the output must be gone once the clip is written.
    EXPECT_FALSE(fs::exists(folder_ / "sound" / "sfx" / "tap.wav.partial"));
}

// The game's clips: the same sound as the WAV, sample for sample in length and close in
// value (a lossy codec), and the same bytes on every build.
TEST_F(SynthToolTest, AnOggNameGetsTheSoundAsOggVorbisTheSameOnEveryRun) {
    const fs::path input = write("tone.json", R"({"wave": "sine", "frequency": 440, "envelope": {"sustain": 0.3}})");
    // ASSERT, because the comparisons below need all three files.
    ASSERT_EQ(runSynth(input, folder_ / "tone.wav", diagnostics_), 0);
    ASSERT_EQ(runSynth(input, folder_ / "tone.ogg", diagnostics_), 0);
    ASSERT_EQ(runSynth(input, folder_ / "again.ogg", diagnostics_), 0);
    EXPECT_EQ(diagnostics_.str(), "");

    auto bytes = [](const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::vector<char> wav = bytes(folder_ / "tone.wav");
    EXPECT_EQ(bytes(folder_ / "tone.ogg"), bytes(folder_ / "again.ogg"));
    EXPECT_LT(fs::file_size(folder_ / "tone.ogg") * 5, wav.size());

    OggVorbisReader reader;
    std::string error;
    ASSERT_TRUE(reader.open(folder_ / "tone.ogg", error)) << error;
    EXPECT_EQ(reader.channels(), 1);
    EXPECT_EQ(reader.sampleRate(), 44100);
    const size_t frames = (wav.size() - 44) / 2;
    // Must hold before the loop below, which indexes the decoded samples by the WAV's length.
    ASSERT_EQ(reader.frameCount(), frames);
    std::vector<int16_t> decoded(frames);
    ASSERT_EQ(reader.read(decoded.data(), frames), frames);
    double signal = 0.0, noise = 0.0;
    for (size_t i = 0; i < frames; ++i) {
        // WAV samples are little-endian. Going through unsigned char keeps a low byte of 0x80 or
        // more from spreading its sign into the high byte; bytes 00 80 give 0x8000, which is
        // -32768.
        const auto lo = static_cast<unsigned char>(wav[44 + 2 * i]);
        const auto hi = static_cast<unsigned char>(wav[45 + 2 * i]);
        const double original = static_cast<int16_t>(static_cast<uint16_t>(lo | (hi << 8)));
        // Sums of squares, so their ratio is one of power: 30 dB means the signal has 1000 times
        // the energy of the difference.
        signal += original * original;
        noise += (decoded[i] - original) * (decoded[i] - original);
    }
    // At least 30 dB above the coding noise.
    EXPECT_GT(10.0 * std::log10(signal / noise), 30.0);
}

TEST_F(SynthToolTest, MalformedDefinitionFailsAndLeavesTheOldClip) {
    const fs::path input = write("coin.json", "{\n  \"wave\": \"square\",,\n}\n");
    const fs::path output = write("coin.wav", "old clip");

    EXPECT_NE(runSynth(input, output, diagnostics_), 0);
    EXPECT_EQ(diagnostics_.str().rfind(input.string() + ": parse error at line 2", 0), 0u)
        << diagnostics_.str();
    std::ifstream in(output);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old clip");
}

TEST_F(SynthToolTest, MissingDefinitionSaysSo) {
    const fs::path input = folder_ / "nothing.json";
    EXPECT_NE(runSynth(input, folder_ / "nothing.wav", diagnostics_), 0);
    EXPECT_EQ(diagnostics_.str(), input.string() + ": cannot read the file\n");
    EXPECT_FALSE(fs::exists(folder_ / "nothing.wav"));
}

// Clipping is reported but is no failure: the run returns 0 and the clip is still written.
TEST_F(SynthToolTest, ClippedClipIsWrittenWithAWarning) {
    const fs::path input = write(
        "loud.json",
        R"({"wave": "square", "frequency": 440, "envelope": {"sustain": 0.1, "punch": 1}})");
    EXPECT_EQ(runSynth(input, folder_ / "loud.wav", diagnostics_), 0);
    EXPECT_TRUE(fs::exists(folder_ / "loud.wav"));
    EXPECT_NE(diagnostics_.str().find(input.string() + ": warning: "), std::string::npos)
        << diagnostics_.str();
}

} // namespace
} // namespace jp::synth
