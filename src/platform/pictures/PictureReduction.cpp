/*
 * Picks how far a picture can shrink for its drawn size and averages its pixels down by that
 * factor. reduce() sizes the output and chooses a version compiled for 2 or 4, which gathers the
 * source rows of each output row and averages them block by block. Sums are whole numbers, and
 * each division rounds to nearest.
 */
#include "platform/pictures/PictureReduction.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "platform/base/Assert.h"

namespace jp {

int PictureReduction::factorFor(int width, int height, float drawnWidth, float drawnHeight) {
    // The negated test also catches NaN, which fails every comparison.
    if (!(drawnWidth > 0.0f && drawnHeight > 0.0f) || std::isinf(drawnWidth) || std::isinf(drawnHeight)) return 1;
    for (int factor = largestFactor; factor > 1; factor /= 2) {
        if (width % factor != 0 || height % factor != 0) continue;
        // A 400 x 200 picture drawn at 150 x 80 fails at 4, which leaves 100 x 50, and passes at
        // 2, which leaves 200 x 100.
        if (static_cast<float>(width / factor) >= drawnWidth && static_cast<float>(height / factor) >= drawnHeight) {
            return factor;
        }
    }
    return 1;
}

namespace {

// One row of texels from `factor` rows of pixels, whose starts are `rows`. A block that
// is wholly opaque or wholly clear (most of a picture: the inside of a shape and the
// space around it) needs no division by its alpha: weighting by the same alpha
// everywhere is the plain average.
template <int factor>
void reduceRow(const uint8_t* const* rows, int texels, uint8_t* out) {
    constexpr uint32_t count = factor * factor;
    constexpr uint32_t opaque = 255 * count;
    for (int x = 0; x < texels; ++x, out += 4) {
        uint32_t alpha = 0;
        uint32_t plain[3] = {0, 0, 0};
        for (int by = 0; by < factor; ++by) {
            const uint8_t* p = rows[by] + static_cast<size_t>(x) * factor * 4;
            for (int bx = 0; bx < factor; ++bx, p += 4) {
                alpha += p[3];
                plain[0] += p[0];
                plain[1] += p[1];
                plain[2] += p[2];
            }
        }
        // Adding half the divisor rounds to nearest: four alphas summing to 510 give (510 + 2) / 4
        // = 128.
        out[3] = static_cast<uint8_t>((alpha + count / 2) / count);
        if (alpha == 0 || alpha == opaque) {
            for (int c = 0; c < 3; ++c) out[c] = static_cast<uint8_t>((plain[c] + count / 2) / count);
            continue;
        }
        uint32_t weighted[3] = {0, 0, 0};
        for (int by = 0; by < factor; ++by) {
            const uint8_t* p = rows[by] + static_cast<size_t>(x) * factor * 4;
            for (int bx = 0; bx < factor; ++bx, p += 4) {
                // The largest sum, 16 * 255 * 255 = 1040400, fits easily in 32 bits.
                for (int c = 0; c < 3; ++c) weighted[c] += static_cast<uint32_t>(p[c]) * p[3];
            }
        }
        // One opaque pixel of value 200 beside three clear black ones gives (51000 + 127) / 255 =
        // 200, where a plain average would give 50. Alpha is not zero here, as that case was
        // handled above.
        for (int c = 0; c < 3; ++c) out[c] = static_cast<uint8_t>((weighted[c] + alpha / 2) / alpha);
    }
}

template <int factor>
void reduceBy(const Bitmap& picture, Bitmap& out) {
    const uint8_t* rows[factor];
    for (int y = 0; y < out.height; ++y) {
        for (int by = 0; by < factor; ++by) rows[by] = picture.pixel(0, y * factor + by);
        reduceRow<factor>(rows, out.width, out.pixel(0, y));
    }
}

} // namespace

// For factors 2 and 4, `out` must be another bitmap than `picture`: its size and storage are
// overwritten before the source pixels are read.
void PictureReduction::reduce(const Bitmap& picture, int factor, Bitmap& out) {
    JP_ASSERT((factor == 1 || factor == 2 || factor == 4) && picture.width % factor == 0 &&
                  picture.height % factor == 0,
              "PictureReduction::reduce: take the factor from factorFor(), which divides both sides");
    out.width = picture.width / factor;
    out.height = picture.height / factor;
    if (factor == 1) {
        out.rgba = picture.rgba;
        return;
    }
    out.rgba.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4, 0);
    // Without texels there is no first pixel for pixel() to point at.
    if (out.width == 0 || out.height == 0) return;
    if (factor == 2) {
        reduceBy<2>(picture, out);
    } else {
        reduceBy<4>(picture, out);
    }
}

} // namespace jp
