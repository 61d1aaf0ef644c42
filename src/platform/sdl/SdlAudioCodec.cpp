#include "platform/AudioCodec.h"

#include <SDL.h>

#include <cstring>

#include "platform/AudioClip.h"

namespace jp {

namespace {

// Owns what SDL_LoadWAV hands out.
struct WavBuffer {
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    ~WavBuffer() { SDL_FreeWAV(data); }
};

} // namespace

bool AudioCodec::decodeWav(const std::filesystem::path& file, std::vector<float>& samples, std::string& error) {
    samples.clear();
    SDL_AudioSpec wavFormat{};
    WavBuffer wav;
    if (!SDL_LoadWAV(file.string().c_str(), &wavFormat, &wav.data, &wav.bytes)) {
        error = SDL_GetError();
        return false;
    }
    // One conversion over the whole file (format, channels and rate together): unlike a
    // stream, it keeps the last resampler block.
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_F32SYS, AudioClip::channels,
                          AudioClip::sampleRate) < 0) {
        error = SDL_GetError();
        return false;
    }
    cvt.len = static_cast<int>(wav.bytes);
    // Converted in place, in a buffer big enough for every step of the conversion.
    std::vector<Uint8> work(static_cast<size_t>(cvt.len) * static_cast<size_t>(cvt.len_mult));
    std::memcpy(work.data(), wav.data, wav.bytes);
    cvt.buf = work.data();
    if (SDL_ConvertAudio(&cvt) != 0) {
        error = SDL_GetError();
        return false;
    }
    // Whole stereo frames only.
    const size_t floats = static_cast<size_t>(cvt.len_cvt) / sizeof(float) / AudioClip::channels * AudioClip::channels;
    samples.resize(floats);
    std::memcpy(samples.data(), work.data(), floats * sizeof(float));
    return true;
}

} // namespace jp
