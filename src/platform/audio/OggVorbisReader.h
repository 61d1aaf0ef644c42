#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace jp {

// Reads an Ogg Vorbis file as 16-bit samples, a piece at a time: a long clip (music) is
// decoded while it plays rather than held whole. Opening reads only the headers and
// allocates libvorbis' state; once a few pieces have been read, reading on (and
// rewinding to loop) decodes into libvorbis' own buffers without allocating.
class OggVorbisReader {
public:
    OggVorbisReader();
    ~OggVorbisReader();
    OggVorbisReader(const OggVorbisReader&) = delete;
    OggVorbisReader& operator=(const OggVorbisReader&) = delete;

    // False, with `error` saying why, for a file that cannot be read, is not Ogg Vorbis,
    // or holds more than two channels.
    bool open(const std::filesystem::path& file, std::string& error);

    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    // Sample frames in the whole file, from its last page.
    size_t frameCount() const { return frameCount_; }

    // Up to `frames` whole frames, channels interleaved, into `out`: how many were
    // written, 0 at the end of the file or on a damaged page.
    size_t read(int16_t* out, size_t frames);
    // Back to the first sample; false when the file cannot seek.
    bool rewind();

private:
    struct State;
    std::unique_ptr<State> state_;
    int channels_ = 0;
    int sampleRate_ = 0;
    size_t frameCount_ = 0;
};

} // namespace jp
