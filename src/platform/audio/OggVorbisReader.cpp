/*
 * Wraps libvorbisfile to hand out interleaved 16-bit frames on request. open() must succeed before
 * read() or rewind() does anything; it also records the channel count that read() needs to turn
 * bytes into frames. The open flag in State tells every method whether the library holds a live
 * file.
 */
#include "platform/audio/OggVorbisReader.h"

#include <vorbis/vorbisfile.h>

#include <bit>

namespace jp {

struct OggVorbisReader::State {
    OggVorbis_File file{};
    bool open = false;
    // ov_clear() runs only for a file that was opened successfully; a failed ov_fopen() leaves
    // nothing to clear.
    ~State() {
        if (open) ov_clear(&file);
    }
};

OggVorbisReader::OggVorbisReader() : state_(std::make_unique<State>()) {}

OggVorbisReader::~OggVorbisReader() = default;

bool OggVorbisReader::open(const std::filesystem::path& file, std::string& error) {
    if (state_->open) {
        ov_clear(&state_->file);
        state_->open = false;
    }
    const int result = ov_fopen(file.c_str(), &state_->file);
    if (result != 0) {
        error = result == OV_ENOTVORBIS ? "not an Ogg Vorbis file"
                : result == OV_EREAD    ? "cannot read the file"
                                        : "damaged Ogg Vorbis headers";
        return false;
    }
    state_->open = true;
    const vorbis_info* info = ov_info(&state_->file, -1);
    // The total is negative when the length cannot be known, as with a file that cannot seek, and
    // such a file is refused below.
    const ogg_int64_t total = ov_pcm_total(&state_->file, -1);
    if (!info || info->channels < 1 || info->channels > 2 || total < 0) {
        error = info && info->channels > 2 ? "more than two channels" : "damaged Ogg Vorbis headers";
        ov_clear(&state_->file);
        state_->open = false;
        return false;
    }
    channels_ = info->channels;
    sampleRate_ = static_cast<int>(info->rate);
    frameCount_ = static_cast<size_t>(total);
    return true;
}

size_t OggVorbisReader::read(int16_t* out, size_t frames) {
    if (!state_->open) return 0;
    const size_t frameBytes = sizeof(int16_t) * static_cast<size_t>(channels_);
    size_t done = 0;
    // ov_read() may return fewer bytes than asked, so the loop goes on until the request is
    // filled. In stereo a frame is 4 bytes: 4096 bytes add 1024 frames.
    while (done < frames) {
        int section = 0;
        const long bytes = ov_read(&state_->file, reinterpret_cast<char*>(out + done * static_cast<size_t>(channels_)),
                                   static_cast<int>((frames - done) * frameBytes), std::endian::native == std::endian::big ? 1 : 0,
                                   2 /* 16-bit */, 1 /* signed */, &section);
        // A hole in the stream (OV_HOLE) is skipped; other faults and the end stop.
        if (bytes == OV_HOLE) continue;
        if (bytes <= 0) break;
        done += static_cast<size_t>(bytes) / frameBytes;
    }
    return done;
}

bool OggVorbisReader::rewind() { return state_->open && ov_pcm_seek(&state_->file, 0) == 0; }

} // namespace jp
