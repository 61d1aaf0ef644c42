/*
 * Shrinks a bitmap by a whole factor, averaging each square block of pixels into one. factorFor()
 * tries factors from the largest down by halves and takes the first that divides both sides and
 * leaves at least the drawn size. reduce() relies on that exact division, so its blocks cover the
 * picture without a remainder.
 */
#include "platform/PictureReduction.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "platform/Assert.h"

namespace jp {

int PictureReduction::factorFor(int width, int height, float drawnWidth, float drawnHeight) {
    // The negated test also catches NaN, which fails every comparison.
    if (!(drawnWidth > 0.0f && drawnHeight > 0.0f) || std::isinf(drawnWidth) || std::isinf(drawnHeight)) return 1;
    for (int factor = largestFactor; factor > 1; factor /= 2) {
        if (width % factor != 0 || height % factor != 0) continue;
        // For 400 x 200 drawn at 90 x 45, factor 8 fails with 50 x 25 and factor 4 passes with 100
        // x 50.
        if (static_cast<float>(width / factor) >= drawnWidth && static_cast<float>(height / factor) >= drawnHeight) {
            return factor;
        }
    }
    return 1;
}

void PictureReduction::reduce(const Bitmap& picture, int factor, Bitmap& out) {
    JP_ASSERT(factor >= 1 && picture.width % factor == 0 && picture.height % factor == 0,
              "PictureReduction::reduce: take the factor from factorFor(), which divides both sides");
    out.width = picture.width / factor;
    out.height = picture.height / factor;
    out.rgba.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4, 0);
    const uint32_t count = static_cast<uint32_t>(factor * factor);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            uint32_t alpha = 0;
            uint32_t weighted[3] = {0, 0, 0};
            uint32_t plain[3] = {0, 0, 0};
            for (int by = 0; by < factor; ++by) {
                for (int bx = 0; bx < factor; ++bx) {
                    const uint8_t* p = picture.pixel(x * factor + bx, y * factor + by);
                    alpha += p[3];
                    for (int c = 0; c < 3; ++c) {
                        weighted[c] += static_cast<uint32_t>(p[c]) * p[3];
                        plain[c] += p[c];
                    }
                }
            }
            uint8_t* t = out.pixel(x, y);
            // Weighting by alpha keeps clear pixels from tinting the result, and adding half the
            // divisor rounds to nearest. Red 200 at alpha 255 beside three clear pixels gives
            // (51000 + 127) / 255 = 200, with alpha (255 + 2) / 4 = 64.
            for (int c = 0; c < 3; ++c) {
                // A block with no cover at all keeps its plain average: it is not seen.
                t[c] = static_cast<uint8_t>(alpha > 0 ? (weighted[c] + alpha / 2) / alpha : (plain[c] + count / 2) / count);
            }
            t[3] = static_cast<uint8_t>((alpha + count / 2) / count);
        }
    }
}

} // namespace jp
