#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace jp {

// Pixels in memory: 8-bit RGBA, rows top to bottom, no padding. Decoded images,
// rasterised text and screenshots all travel as bitmaps.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba; // width * height * 4 bytes

    bool empty() const { return width <= 0 || height <= 0; }
    const uint8_t* pixel(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    uint8_t* pixel(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

} // namespace jp
