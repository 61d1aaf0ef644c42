#include "platform/pictures/ImageCodec.h"

#include <png.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace jp {

// libpng itself, not SDL_image: only PNG is ever read, and SDL_image would load the
// libraries of every other picture format with the program.

namespace {

// Frees what the simplified reader or writer holds, however the call ends.
struct PngImage {
    png_image image{};
    PngImage() { image.version = PNG_IMAGE_VERSION; }
    ~PngImage() { png_image_free(&image); }
};

} // namespace

bool ImageCodec::loadPng(const std::filesystem::path& file, Bitmap& out, std::string& error) {
    out = Bitmap{};
    PngImage png;
    if (!png_image_begin_read_from_file(&png.image, file.c_str())) {
        error = png.image.message;
        return false;
    }
    // Straight (not premultiplied) 8-bit RGBA, rows top to bottom, whatever the file holds.
    png.image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(png.image));
    if (!png_image_finish_read(&png.image, nullptr, pixels.data(), 0, nullptr)) {
        error = png.image.message;
        return false;
    }
    out.width = static_cast<int>(png.image.width);
    out.height = static_cast<int>(png.image.height);
    out.rgba = std::move(pixels);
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
    PngImage png;
    png.image.width = static_cast<png_uint_32>(image.width);
    png.image.height = static_cast<png_uint_32>(image.height);
    png.image.format = PNG_FORMAT_RGBA;
    // Encoded in memory first: the file is written, and its writing checked, here, so
    // that a full disk is an error rather than a picture cut short.
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&png.image, nullptr, &size, 0, image.rgba.data(), 0, nullptr)) {
        error = png.image.message;
        return false;
    }
    std::vector<uint8_t> encoded(size);
    if (!png_image_write_to_memory(&png.image, encoded.data(), &size, 0, image.rgba.data(), 0, nullptr)) {
        error = png.image.message;
        return false;
    }
    encoded.resize(size);

    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out) out.write(reinterpret_cast<const char*>(encoded.data()), static_cast<std::streamsize>(encoded.size()));
    if (out) out.close();
    if (!out) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

} // namespace jp
