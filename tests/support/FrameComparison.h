#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/pictures/Bitmap.h"

namespace jp::test {

// How far a drawn frame may stray from its reference picture and still pass.
// Another font hinting or anti-aliasing moves glyph edges by a pixel and shades them
// anew, here and there over every text; a missing sprite, a moved button or a wrong
// colour changes a patch of solid pixels. So:
// - a pixel differs only when no pixel within `reach` of its place in the other picture
//   comes within `channel` of it, either way round;
// - the frame fails when more than `differingFraction` of its pixels differ, or when in
//   any `block` x `block` square more than `blockFraction` of them do (a small icon
//   gone is few pixels of the frame, but a dense patch of them).
// Measured on the game's 270x480 frames: SDL_ttf's four hinting modes differ from one
// another in at most 0.3 % of the pixels and 29 of a square's 64; an icon of 14 pixels
// gone, a button moved by 2 pixels or a label drawn yellow instead of white make
// squares of 43 and more. A feature of one or two pixels' width (a hairline) gone is
// seen only when it is long enough for the fraction.
struct FrameTolerance {
    int channel = 48;                  // per channel, 0..255
    int reach = 1;                     // pixels
    double differingFraction = 0.01;   // of all pixels
    int block = 8;                     // pixels
    double blockFraction = 0.5;        // of a square's pixels
};

// One frame compared with its reference: what differs, and a picture that shows where.
class FrameComparison {
public:
    FrameComparison(const Bitmap& actual, const Bitmap& reference, FrameTolerance tolerance = {});

    bool passes() const { return sameSize_ && differing_ <= allowed_ && densest_ <= allowedInBlock_; }
    bool sameSize() const { return sameSize_; }
    size_t differingPixels() const { return differing_; }
    // The most differing pixels in one square (the summary says where it lies).
    int densestBlock() const { return densest_; }
    // The reference dimmed to grey, with every differing pixel in pure red; empty when
    // the sizes differ.
    const Bitmap& diff() const { return diff_; }
    // One line for a failure message: the sizes, or what differs and how much may.
    std::string summary() const;

private:
    void findDensestBlock(const std::vector<bool>& differs, int width, int height, int block);

    bool sameSize_ = false;
    size_t differing_ = 0;
    size_t allowed_ = 0;
    size_t total_ = 0;
    int densest_ = 0;
    int allowedInBlock_ = 0;
    int blockSize_ = 0;
    int densestX_ = 0;
    int densestY_ = 0;
    std::string sizes_;
    Bitmap diff_;
};

} // namespace jp::test
