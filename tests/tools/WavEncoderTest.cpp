/*
 * Checks the bytes that encodeWav() makes: the 44-byte header field by field, then the sample
 * data, then a clip with no samples. The small readers take values out of the byte vector at fixed
 * offsets and do no bounds checks, so tests assert the size before they use them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "synth/WavEncoder.h"

namespace jp::synth {
namespace {

std::uint32_t read32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    // Bytes are widened to int before shifting. The top one is cast first, because 0x80 or more
    // shifted by 24 does not fit a signed int.
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

std::uint16_t read16(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

std::string tag(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return std::string(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at) + 4);
}

TEST(WavEncoderTest, HeaderDescribesSixteenBitMonoPcm) {
    const std::vector<std::int16_t> samples = {0, 1, -1, 32767, -32768};
    const auto bytes = encodeWav(samples, 44100);

    ASSERT_EQ(bytes.size(), 44u + 2 * samples.size());
    EXPECT_EQ(tag(bytes, 0), "RIFF");
    // The RIFF size leaves out the tag and the size field itself: five samples make 54 bytes, so
    // it reads 46.
    EXPECT_EQ(read32(bytes, 4), bytes.size() - 8);
    EXPECT_EQ(tag(bytes, 8), "WAVE");
    EXPECT_EQ(tag(bytes, 12), "fmt ");
    EXPECT_EQ(read32(bytes, 16), 16u);
    EXPECT_EQ(read16(bytes, 20), 1u);     // PCM
    EXPECT_EQ(read16(bytes, 22), 1u);     // mono
    EXPECT_EQ(read32(bytes, 24), 44100u); // sample rate
    EXPECT_EQ(read32(bytes, 28), 88200u); // byte rate
    EXPECT_EQ(read16(bytes, 32), 2u);     // block align
    EXPECT_EQ(read16(bytes, 34), 16u);    // bits per sample
    EXPECT_EQ(tag(bytes, 36), "data");
    EXPECT_EQ(read32(bytes, 40), 2 * samples.size());
}

TEST(WavEncoderTest, SamplesAreLittleEndianTwosComplement) {
    const auto bytes = encodeWav({1, -2, 32767, -32768}, 44100);
    const std::vector<std::uint8_t> data(bytes.begin() + 44, bytes.end());
    // Low byte first: -2 is 0xFFFE and is stored as FE FF, and -32768 is 0x8000, stored as 00 80.
    EXPECT_EQ(data, (std::vector<std::uint8_t>{0x01, 0x00, 0xFE, 0xFF, 0xFF, 0x7F, 0x00, 0x80}));
}

TEST(WavEncoderTest, EmptyClipIsAValidHeaderOnly) {
    const auto bytes = encodeWav({}, 44100);
    ASSERT_EQ(bytes.size(), 44u);
    // With no samples, 44 - 8 = 36 remains.
    EXPECT_EQ(read32(bytes, 4), 36u);
    EXPECT_EQ(read32(bytes, 40), 0u);
}

} // namespace
} // namespace jp::synth
