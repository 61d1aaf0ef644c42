#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace jp {

// Reads sound files into the clip format (AudioClip: 16-bit samples at 44.1 kHz, one or
// two interleaved channels), converting sample format and rate; a file of more than two
// channels becomes stereo. The system one is SDL-backed (platform/sdl).
class AudioCodec {
public:
    // Decodes a WAV file into `samples` (replacing what it held) and its channel count
    // (1 or 2). False, with `error` saying why, when the file cannot be read or is not a
    // WAV the codec understands.
    static bool decodeWav(const std::filesystem::path& file, int& channels, std::vector<int16_t>& samples,
                          std::string& error);
};

} // namespace jp
