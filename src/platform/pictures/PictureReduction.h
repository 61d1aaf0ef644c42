#pragma once

#include "platform/pictures/Bitmap.h"

namespace jp {

// Smaller copies of pictures for a device that holds a picture drawn much smaller than
// its pixels at the size it is drawn: the art is made for the largest game area, and a
// window of half that height would otherwise keep four times the texels it can show.
// A reduction by a factor F gives one texel for each F x F block of pixels.
class PictureReduction {
public:
    // The largest factor allowed (a picture drawn tinier still keeps this much detail,
    // so that one growing into view, as a popover does, is uploaded again at most twice).
    static constexpr int largestFactor = 4;

    // The factor (largestFactor, ..., 2 or 1) for a width x height picture drawn at
    // drawnWidth x drawnHeight device pixels: the largest that leaves at least one texel
    // per pixel drawn on both sides and divides both sides exactly, so that a texel stands
    // for whole pixels of the picture. 1 for a size that is not a positive number.
    static int factorFor(int width, int height, float drawnWidth, float drawnHeight);

    // `picture` reduced by `factor` (1, 2 or 4, as factorFor() gives: it must divide both
    // its sides) into `out`. Each texel is its block's average weighted by alpha, as
    // blending sees the pixels: the colour of transparent pixels (black in our PNGs)
    // does not darken the edges. A block with no cover at all keeps its plain average.
    static void reduce(const Bitmap& picture, int factor, Bitmap& out);
};

} // namespace jp
