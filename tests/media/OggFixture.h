#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "synth/SynthTool.h"
#include "synth/VorbisEncoder.h"

namespace jp::test {

// `seconds` of a mono tone at 44.1 kHz: a 440 Hz sine at half scale, easy on a lossy codec.
inline std::vector<int16_t> toneSamples(float seconds) {
    std::vector<int16_t> samples(static_cast<size_t>(seconds * 44100.0f));
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<int16_t>(std::lround(16384.0 * std::sin(2.0 * M_PI * 440.0 * static_cast<double>(i) / 44100.0)));
    }
    return samples;
}

// The samples as an Ogg Vorbis file, encoded as the build encodes the game's clips.
inline void writeOgg(const std::filesystem::path& file, const std::vector<int16_t>& samples, int rate = 44100) {
    const std::vector<std::uint8_t> bytes = synth::encodeVorbis(samples, rate, synth::vorbisQuality);
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

} // namespace jp::test
