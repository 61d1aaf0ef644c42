#include "platform/ImageCodec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace jp {

namespace {

// An SDL stream that collects what is written into memory. SDL_image does not check
// its own writes to a file, so a full disk would pass for a written picture; the bytes
// are written (and checked) by the caller instead.
struct MemoryStream {
    std::vector<uint8_t> bytes;
    size_t at = 0;

    static MemoryStream& of(SDL_RWops* stream) { return *static_cast<MemoryStream*>(stream->hidden.unknown.data1); }

    static Sint64 size(SDL_RWops* stream) { return static_cast<Sint64>(of(stream).bytes.size()); }
    static Sint64 seek(SDL_RWops* stream, Sint64 offset, int whence) {
        MemoryStream& self = of(stream);
        const Sint64 base = whence == RW_SEEK_SET   ? 0
                            : whence == RW_SEEK_CUR ? static_cast<Sint64>(self.at)
                                                    : static_cast<Sint64>(self.bytes.size());
        if (base + offset < 0) return SDL_SetError("seek before the start of the picture");
        self.at = static_cast<size_t>(base + offset);
        return static_cast<Sint64>(self.at);
    }
    static size_t read(SDL_RWops*, void*, size_t, size_t) { return 0; }
    static size_t write(SDL_RWops* stream, const void* data, size_t size, size_t count) {
        MemoryStream& self = of(stream);
        const size_t length = size * count;
        if (self.bytes.size() < self.at + length) self.bytes.resize(self.at + length);
        if (length > 0) std::memcpy(self.bytes.data() + self.at, data, length);
        self.at += length;
        return count;
    }
    static int close(SDL_RWops*) { return 0; }
};

} // namespace

bool ImageCodec::loadPng(const std::filesystem::path& file, Bitmap& out, std::string& error) {
    out = Bitmap{};
    SDL_RWops* stream = SDL_RWFromFile(file.string().c_str(), "rb");
    if (!stream) {
        error = SDL_GetError();
        return false;
    }
    // Typed as PNG so that a file of another kind under a .png name is refused, not guessed.
    SDL_Surface* decoded = IMG_LoadTyped_RW(stream, 1, "PNG");
    if (!decoded) {
        error = IMG_GetError();
        return false;
    }
    // Most pictures decode as RGBA already: copied once, not converted first.
    SDL_Surface* rgba = decoded;
    if (decoded->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(decoded);
        if (!rgba) {
            error = SDL_GetError();
            return false;
        }
    }
    out.width = rgba->w;
    out.height = rgba->h;
    const size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
    out.rgba.resize(rowBytes * static_cast<size_t>(rgba->h));
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(out.rgba.data() + rowBytes * static_cast<size_t>(y),
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(rgba->pitch) * y, rowBytes);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

bool ImageCodec::readPngSize(const std::filesystem::path& file, int& width, int& height, std::string& error) {
    // The signature, then the IHDR chunk: length, type, width and height, big-endian.
    static constexpr uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    uint8_t head[24] = {};
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open the file";
        return false;
    }
    in.read(reinterpret_cast<char*>(head), sizeof head);
    const auto bigEndian = [&head](int at) {
        return (uint32_t{head[at]} << 24) | (uint32_t{head[at + 1]} << 16) | (uint32_t{head[at + 2]} << 8) |
               uint32_t{head[at + 3]};
    };
    if (in.gcount() != static_cast<std::streamsize>(sizeof head) || std::memcmp(head, signature, 8) != 0 ||
        std::memcmp(head + 12, "IHDR", 4) != 0) {
        error = "not a PNG file";
        return false;
    }
    const uint32_t w = bigEndian(16), h = bigEndian(20);
    // The format's own limit; a zero size is no picture.
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) {
        error = "the PNG header gives no usable size";
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool ImageCodec::savePng(const Bitmap& image, const std::filesystem::path& file, std::string& error) {
    if (image.empty() || image.rgba.size() < static_cast<size_t>(image.width) * image.height * 4) {
        error = "the bitmap is empty";
        return false;
    }
    // SDL only reads through this pointer while saving; the cast drops const for its API.
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width,
                                                           image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!view) {
        error = SDL_GetError();
        return false;
    }
    MemoryStream encoded;
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) {
        SDL_FreeSurface(view);
        error = SDL_GetError();
        return false;
    }
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->size = &MemoryStream::size;
    stream->seek = &MemoryStream::seek;
    stream->read = &MemoryStream::read;
    stream->write = &MemoryStream::write;
    stream->close = &MemoryStream::close;
    stream->hidden.unknown.data1 = &encoded;
    const bool made = IMG_SavePNG_RW(view, stream, 0) == 0;
    SDL_FreeRW(stream);
    SDL_FreeSurface(view);
    if (!made) {
        error = IMG_GetError();
        return false;
    }

    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out) {
        out.write(reinterpret_cast<const char*>(encoded.bytes.data()),
                  static_cast<std::streamsize>(encoded.bytes.size()));
    }
    if (out) out.close();
    if (!out) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

} // namespace jp
