#pragma once

#include "platform/pictures/Glyph.h"

namespace jp {

// The glyphs and line metrics of one face at one pixel size, for TextCompositor. The
// font backend draws each glyph once and keeps it.
class GlyphSource {
public:
    GlyphSource() = default;
    GlyphSource(const GlyphSource&) = delete;
    GlyphSource& operator=(const GlyphSource&) = delete;
    virtual ~GlyphSource() = default;

    // The glyph of a code point; a face without one gives its missing-glyph box. The
    // reference stays valid as long as the source.
    virtual const Glyph& glyph(char32_t codePoint) = 0;
    // Pixels the pen moves (negative: back) between two neighbours on a line.
    virtual int kerning(char32_t previous, char32_t next) = 0;
    // The ascent to descent of a line, and the distance from one line's top to the next's.
    virtual int lineHeight() const = 0;
    virtual int lineSkip() const = 0;
};

} // namespace jp
