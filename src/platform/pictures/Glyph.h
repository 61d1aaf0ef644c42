#pragma once

#include <cstdint>
#include <vector>

namespace jp {

// One glyph of one face at one pixel size, as a text composes it: its ink coverage and
// where that sits against the pen. Drawn once by the font library, then only copied.
struct Glyph {
    // The coverage's first column, from the pen's position on the line.
    int left = 0;
    // The coverage's first row, from the top of the line.
    int top = 0;
    int width = 0;
    int rows = 0;
    // How far the pen moves on after it, in whole pixels.
    int advance = 0;
    // width * rows bytes, rows top to bottom: 0 no ink, 255 full ink.
    std::vector<uint8_t> coverage;
};

} // namespace jp
