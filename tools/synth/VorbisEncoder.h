#pragma once

#include <cstdint>
#include <vector>

namespace jp::synth {

// The bytes of an Ogg Vorbis file holding `samples` (16-bit mono at `sampleRate`),
// encoded at variable bit rate for `quality` (libvorbisenc's -0.1..1; 0.4 is about
// 64 kbit/s for stereo music). The same samples always give the same bytes: the
// stream's serial number is fixed rather than random.
std::vector<std::uint8_t> encodeVorbis(const std::vector<std::int16_t>& samples, int sampleRate, float quality);

} // namespace jp::synth
