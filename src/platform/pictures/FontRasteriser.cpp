/*
 * Holds the single pointer behind current(), falling back to one shared null rasteriser made on
 * first use.
 */
#include "platform/pictures/FontRasteriser.h"

#include "platform/pictures/NullFontRasteriser.h"

namespace jp {

namespace {

FontRasteriser* installed = nullptr;

NullFontRasteriser& nullRasteriser() {
    static NullFontRasteriser rasteriser;
    return rasteriser;
}

} // namespace

FontRasteriser::~FontRasteriser() {
    // Only the installed rasteriser clears the pointer, so destroying another one leaves the
    // choice alone.
    if (installed == this) installed = nullptr;
}

void FontRasteriser::prepare(std::string_view, int, bool) {}

FontRasteriser& FontRasteriser::current() { return installed ? *installed : nullRasteriser(); }

void FontRasteriser::setCurrent(FontRasteriser* rasteriser) { installed = rasteriser; }

} // namespace jp
