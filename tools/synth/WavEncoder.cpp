/*
 * Builds the whole WAV file in memory by appending header fields in file order and then the
 * samples, with the sizes computed up front from the sample count.
 */
#include "synth/WavEncoder.h"

#include <cstddef>

namespace jp::synth {
namespace {

constexpr std::uint16_t pcmFormat = 1;
constexpr std::uint16_t channels = 1;
constexpr std::uint16_t bitsPerSample = 16;
constexpr std::uint32_t headerBytes = 44;

// The array type admits only four-character literals; their terminating zero is not written.
void putTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// WAV is little-endian whatever the host is, so bytes are written one by one.
void put16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFFu));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    put16(out, static_cast<std::uint16_t>(value & 0xFFFFu));
    put16(out, static_cast<std::uint16_t>(value >> 16));
}

} // namespace

std::vector<std::uint8_t> encodeWav(const std::vector<std::int16_t>& samples, int sampleRate) {
    const std::uint16_t blockAlign = channels * bitsPerSample / 8;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * blockAlign);

    std::vector<std::uint8_t> out;
    out.reserve(headerBytes + dataBytes);
    putTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field, 8 bytes: 100 samples make 200 data
    // bytes and 236 here.
    put32(out, headerBytes - 8 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    // Bytes in the six format fields that follow: 2 + 2 + 4 + 4 + 2 + 2.
    put32(out, 16);
    put16(out, pcmFormat);
    put16(out, channels);
    put32(out, static_cast<std::uint32_t>(sampleRate));
    put32(out, static_cast<std::uint32_t>(sampleRate) * blockAlign);
    put16(out, blockAlign);
    put16(out, bitsPerSample);
    putTag(out, "data");
    put32(out, dataBytes);
    // The cast keeps the two's complement bits: -2 becomes 0xFFFE, stored as FE FF.
    for (std::int16_t sample : samples) put16(out, static_cast<std::uint16_t>(sample));
    return out;
}

} // namespace jp::synth
