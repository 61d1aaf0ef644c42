/*
 * Gives out the font rasteriser in use: the one passed to setCurrent, or else a system one built
 * when first needed.
 */
#include "platform/FontRasteriser.h"

#include "platform/sdl/SdlFontRasteriser.h"

namespace jp {

namespace {
// Not owned, so it must outlive its use here; null selects the system one.
FontRasteriser* installed = nullptr;
} // namespace

FontRasteriser& FontRasteriser::current() {
    if (installed) return *installed;
    static SdlFontRasteriser system;
    return system;
}

void FontRasteriser::setCurrent(FontRasteriser* rasteriser) { installed = rasteriser; }

} // namespace jp
