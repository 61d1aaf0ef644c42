#include "synth/VorbisEncoder.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstddef>

namespace jp::synth {
namespace {

// Owns libvorbis' and libogg's encoder state, cleared in the reverse of setting up.
struct Encoder {
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    bool analysing = false;

    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Encoder() {
        if (analysing) {
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
};

void append(std::vector<std::uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// Hands every finished block to the stream and every full page to `out`.
void drain(Encoder& e, std::vector<std::uint8_t>& out) {
    while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
        vorbis_analysis(&e.block, nullptr);
        vorbis_bitrate_addblock(&e.block);
        ogg_packet packet;
        while (vorbis_bitrate_flushpacket(&e.dsp, &packet)) {
            ogg_stream_packetin(&e.stream, &packet);
            ogg_page page;
            while (ogg_stream_pageout(&e.stream, &page)) append(out, page);
        }
    }
}

} // namespace

std::vector<std::uint8_t> encodeVorbis(const std::vector<std::int16_t>& samples, int sampleRate, float quality) {
    std::vector<std::uint8_t> out;
    Encoder e;
    if (vorbis_encode_init_vbr(&e.info, 1, sampleRate, quality) != 0) return out;
    vorbis_analysis_init(&e.dsp, &e.info);
    vorbis_block_init(&e.dsp, &e.block);
    constexpr int serial = 0x4a505552; // "JPUR": fixed, so a rebuild gives the same file
    ogg_stream_init(&e.stream, serial);
    e.analysing = true;

    ogg_packet identification, comments, codebooks;
    vorbis_analysis_headerout(&e.dsp, &e.comment, &identification, &comments, &codebooks);
    ogg_stream_packetin(&e.stream, &identification);
    ogg_stream_packetin(&e.stream, &comments);
    ogg_stream_packetin(&e.stream, &codebooks);
    // The headers on pages of their own, as players expect before the first audio page.
    ogg_page page;
    while (ogg_stream_flush(&e.stream, &page)) append(out, page);

    constexpr size_t chunk = 4096;
    for (size_t done = 0; done < samples.size(); done += chunk) {
        const size_t count = std::min(chunk, samples.size() - done);
        float** buffer = vorbis_analysis_buffer(&e.dsp, static_cast<int>(count));
        for (size_t i = 0; i < count; ++i) buffer[0][i] = static_cast<float>(samples[done + i]) / 32768.0f;
        vorbis_analysis_wrote(&e.dsp, static_cast<int>(count));
        drain(e, out);
    }
    // The end of the stream, so the last page carries the exact sample count.
    vorbis_analysis_wrote(&e.dsp, 0);
    drain(e, out);
    while (ogg_stream_flush(&e.stream, &page)) append(out, page);
    return out;
}

} // namespace jp::synth
