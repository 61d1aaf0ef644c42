#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "synth/SynthTool.h"

namespace jp::synth {
namespace {

namespace fs = std::filesystem;

class SynthToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("jetpurr-synth-" + std::to_string(std::random_device{}()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path write(const std::string& name, const std::string& text) {
        const fs::path path = folder_ / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    fs::path folder_;
    std::ostringstream diagnostics_;
};

TEST_F(SynthToolTest, WritesTheClipIntoANewFolder) {
    const fs::path input =
        write("tap.json", R"({"wave": "square", "frequency": 660, "envelope": {"decay": 0.1}})");
    const fs::path output = folder_ / "sound" / "sfx" / "tap.wav";

    EXPECT_EQ(runSynth(input, output, diagnostics_), 0);
    EXPECT_EQ(diagnostics_.str(), "");
    EXPECT_EQ(fs::file_size(output), 44u + 2 * 4410);
    EXPECT_FALSE(fs::exists(folder_ / "sound" / "sfx" / "tap.wav.partial"));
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
