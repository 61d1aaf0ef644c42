#pragma once

#include "platform/pictures/FontRasteriser.h"

namespace jp {

// The rasteriser of a program that installed none: every text draws nothing and no
// face has a glyph. Current until another rasteriser is installed.
class NullFontRasteriser final : public FontRasteriser {
public:
    bool rasterise(std::string_view utf8, int pixelSize, bool bold, HorizontalAlign lineAlign, Bitmap& out) override;
    bool hasGlyph(char32_t, bool) override { return false; }
};

} // namespace jp
