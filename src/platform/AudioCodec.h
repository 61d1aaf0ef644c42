#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace jp {

// Reads sound files into the clip format (AudioClip: interleaved stereo floats at
// 44.1 kHz), converting sample format, channel count and rate. The system one is
// SDL-backed (platform/sdl).
class AudioCodec {
public:
    // Decodes a WAV file into `samples` (replacing what it held). False, with `error`
    // saying why, when the file cannot be read or is not a WAV the codec understands.
    static bool decodeWav(const std::filesystem::path& file, std::vector<float>& samples, std::string& error);
};

} // namespace jp
