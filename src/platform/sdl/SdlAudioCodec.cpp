#include "platform/audio/AudioCodec.h"

#include <SDL.h>

#include <cstring>

#include "platform/audio/AudioClip.h"

namespace jp {

namespace {

// Owns what SDL_LoadWAV hands out.
struct WavBuffer {
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    ~WavBuffer() { SDL_FreeWAV(data); }
};

} // namespace

bool AudioCodec::decodeWav(const std::filesystem::path& file, int& channels, std::vector<int16_t>& samples,
                           std::string& error) {
    samples.clear();
    SDL_AudioSpec wavFormat{};
    WavBuffer wav;
    if (!SDL_LoadWAV(file.string().c_str(), &wavFormat, &wav.data, &wav.bytes)) {
        error = SDL_GetError();
        return false;
    }
    channels = wavFormat.channels >= 2 ? 2 : 1;
    // One conversion over the whole file (format, channels and rate together): unlike a
    // stream, it keeps the last resampler block. None at all for a file in the clip
    // format already, as the game's own are.
    SDL_AudioCVT cvt;
    const int needed = SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_S16SYS,
                                         static_cast<Uint8>(channels), AudioClip::sampleRate);
    if (needed < 0) {
        error = SDL_GetError();
        return false;
    }
    const size_t frameBytes = sizeof(int16_t) * static_cast<size_t>(channels);
    if (needed == 0) {
        // Whole frames only.
        samples.resize(wav.bytes / frameBytes * static_cast<size_t>(channels));
        if (!samples.empty()) std::memcpy(samples.data(), wav.data, samples.size() * sizeof(int16_t));
        return true;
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
    samples.resize(static_cast<size_t>(cvt.len_cvt) / frameBytes * static_cast<size_t>(channels));
    if (!samples.empty()) std::memcpy(samples.data(), work.data(), samples.size() * sizeof(int16_t));
    return true;
}

} // namespace jp
