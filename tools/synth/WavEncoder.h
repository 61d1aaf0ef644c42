#pragma once

#include <cstdint>
#include <vector>

namespace jp::synth {

// The bytes of a RIFF/WAVE file holding `samples` as 16-bit little-endian mono PCM at
// `sampleRate` samples per second: a 44-byte header, then the samples.
std::vector<std::uint8_t> encodeWav(const std::vector<std::int16_t>& samples, int sampleRate);

} // namespace jp::synth
