#pragma once

#include <filesystem>
#include <string>

#include "platform/pictures/Bitmap.h"

namespace jp {

// PNG files to and from bitmaps (8-bit RGBA, rows top to bottom). Neither call logs:
// each says what went wrong in `error` and the caller decides how loud to be.
class ImageCodec {
public:
    // Decodes the file into `out` (replaced). False, with `out` left empty, for a file
    // that is missing or cannot be decoded.
    static bool loadPng(const std::filesystem::path& file, Bitmap& out, std::string& error);
    // Reads the size from the file's PNG header without decoding the picture. False for
    // a file that is missing or does not start as a PNG does.
    static bool readPngSize(const std::filesystem::path& file, int& width, int& height, std::string& error);
    // Writes `image` as a PNG file, replacing any file there. False for an empty bitmap
    // or a file that cannot be written; the folder must exist.
    static bool savePng(const Bitmap& image, const std::filesystem::path& file, std::string& error);
};

} // namespace jp
