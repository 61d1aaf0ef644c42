#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/pictures/Bitmap.h"
#include "platform/pictures/GlyphSource.h"
#include "platform/pictures/UiTextAlign.h"

namespace jp {

// Lays a UTF-8 text out from a face's glyphs and composes it into a bitmap: white ink
// with its coverage in alpha, '\n' starting a new line, lines lined up across. The
// layout is the font library's own (SDL_ttf's blended, newline-wrapped text): each
// glyph at the pen's whole pixel, the pen moved by the glyph's advance and the pair's
// kerning; the bitmap as wide as the widest line's ink and pen, as tall as the lines
// at the face's line skip; where glyphs overlap, their coverages combine bit by bit
// as the library's do. Bytes that are not UTF-8 draw as U+FFFD; byte order marks draw
// nothing. The compositor and the bitmap keep their storage: once they have held a
// text as long (and with as many lines), composing allocates nothing; a bitmap that
// outgrows its storage takes that of a text gone before (TextBitmapPool) when it can.
class TextCompositor {
public:
    // False, with `out` empty, when the text has no width: empty, or only line breaks.
    bool compose(std::string_view utf8, GlyphSource& glyphs, HorizontalAlign lineAlign, Bitmap& out);
    // Asks the source for every glyph composing the text would, and composes nothing: a
    // source that draws its glyphs on first use has them all drawn afterwards.
    static void fetchGlyphs(std::string_view utf8, GlyphSource& glyphs);

private:
    struct Line {
        size_t begin = 0;
        size_t end = 0;
        int width = 0; // ink and pen, left edge to right edge
        int inkLeft = 0; // how far ink reaches left of the pen's start (0 or more)
        int inkAbove = 0; // how far ink reaches above the line's top (0 or more)
        int height = 0; // the line's top (or its highest ink) to its bottom (or its lowest)
    };

    void measure(std::string_view utf8, GlyphSource& glyphs, Line& line) const;
    void draw(std::string_view utf8, GlyphSource& glyphs, const Line& line, int x, int y, Bitmap& out) const;

    std::vector<Line> lines_;
};

} // namespace jp
