/*
 * Empties the bitmap and returns false, so no earlier pixels stay behind.
 */
#include "platform/pictures/NullFontRasteriser.h"

namespace jp {

bool NullFontRasteriser::rasterise(std::string_view, int, bool, HorizontalAlign, Bitmap& out) {
    out.width = 0;
    out.height = 0;
    out.rgba.clear();
    return false;
}

} // namespace jp
