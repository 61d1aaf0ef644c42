#pragma once

#include "platform/pictures/Bitmap.h"

namespace jp {

// A rectangle of a bitmap's texels: x, y of its top-left texel, width and height.
struct TexelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// The smallest rectangle holding every pixel of `bitmap` that is not fully transparent,
// grown by one texel on each side within the bitmap (so that smoothing at its edges reads
// what it would in the whole bitmap); 1 x 1 for a bitmap with none. What a device that
// leaves out a picture's clear margins keeps of it.
TexelRect visibleBounds(const Bitmap& bitmap);

} // namespace jp
