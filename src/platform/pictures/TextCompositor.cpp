#include "platform/pictures/TextCompositor.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/pictures/TextBitmapPool.h"

namespace jp {

namespace {

constexpr char32_t replacement = 0xFFFD;

bool isByteOrderMark(char32_t c) { return c == 0xFEFF || c == 0xFFFE; }

bool continues(std::string_view text, size_t at) {
    return at < text.size() && (static_cast<uint8_t>(text[at]) & 0xC0) == 0x80;
}

// The code point starting at `at`, which moves past it. A malformed sequence (a stray
// byte, one cut short, an overlong form, a surrogate, beyond U+10FFFF) reads as one
// U+FFFD for its longest well-formed start, as the font library's shaper reads it.
char32_t nextCodePoint(std::string_view text, size_t& at) {
    const auto lead = static_cast<uint8_t>(text[at++]);
    if (lead < 0x80) return lead;
    int more = 0;
    char32_t c = 0;
    uint8_t low = 0x80, high = 0xBF; // the second byte's range, narrowed against bad forms
    if (lead >= 0xC2 && lead <= 0xDF) {
        more = 1;
        c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        more = 2;
        c = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        more = 3;
        c = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return replacement;
    }
    for (int i = 0; i < more; ++i) {
        if (!continues(text, at)) return replacement;
        const auto next = static_cast<uint8_t>(text[at]);
        if (i == 0 && (next < low || next > high)) return replacement;
        c = (c << 6) | (next & 0x3F);
        ++at;
    }
    return c;
}

} // namespace

void TextCompositor::measure(std::string_view utf8, GlyphSource& glyphs, Line& line) const {
    int pen = 0, minX = 0, maxX = 0, minY = 0, maxY = glyphs.lineHeight();
    char32_t previous = 0;
    for (size_t at = line.begin; at < line.end;) {
        const char32_t c = nextCodePoint(utf8, at);
        if (isByteOrderMark(c)) continue;
        if (previous) pen += glyphs.kerning(previous, c);
        const Glyph& g = glyphs.glyph(c);
        minX = std::min(minX, pen + g.left);
        maxX = std::max(maxX, pen + g.left + g.width);
        minY = std::min(minY, g.top);
        maxY = std::max(maxY, g.top + g.rows);
        pen += g.advance;
        previous = c;
    }
    // A line of spaces has width too.
    maxX = std::max(maxX, pen);
    line.width = maxX - minX;
    line.inkLeft = -minX;
    line.inkAbove = -minY;
    line.height = maxY - minY;
}

void TextCompositor::draw(std::string_view utf8, GlyphSource& glyphs, const Line& line, int x, int y,
                          Bitmap& out) const {
    int pen = x;
    char32_t previous = 0;
    for (size_t at = line.begin; at < line.end;) {
        const char32_t c = nextCodePoint(utf8, at);
        if (isByteOrderMark(c)) continue;
        if (previous) pen += glyphs.kerning(previous, c);
        const Glyph& g = glyphs.glyph(c);
        previous = c;
        const int left = pen + g.left, top = y + g.top;
        pen += g.advance;
        // Clipped to the bitmap, which a glyph of a later line may reach past.
        const int fromX = std::max(0, -left), toX = std::min(g.width, out.width - left);
        const int fromY = std::max(0, -top), toY = std::min(g.rows, out.height - top);
        for (int row = fromY; row < toY; ++row) {
            const uint8_t* ink = &g.coverage[static_cast<size_t>(row) * g.width];
            uint8_t* to = out.pixel(left + fromX, top + row) + 3;
            for (int col = fromX; col < toX; ++col, to += 4) *to |= ink[col];
        }
    }
}

void TextCompositor::fetchGlyphs(std::string_view utf8, GlyphSource& glyphs) {
    for (size_t at = 0; at < utf8.size();) {
        const char32_t c = nextCodePoint(utf8, at);
        if (c != U'\n' && !isByteOrderMark(c)) glyphs.glyph(c);
    }
}

bool TextCompositor::compose(std::string_view utf8, GlyphSource& glyphs, HorizontalAlign lineAlign, Bitmap& out) {
    lines_.clear();
    for (size_t begin = 0;;) {
        const size_t end = std::min(utf8.find('\n', begin), utf8.size());
        Line line;
        line.begin = begin;
        line.end = end;
        measure(utf8, glyphs, line);
        lines_.push_back(line);
        if (end == utf8.size()) break;
        begin = end + 1;
    }
    int width = 0, height = 0;
    for (const Line& line : lines_) {
        width = std::max(width, line.width);
        height = std::max(height, line.height);
    }
    if (width <= 0) {
        out.width = out.height = 0;
        out.rgba.clear();
        return false;
    }
    const int skip = glyphs.lineSkip();
    out.width = width;
    out.height = std::max(height, skip) + skip * (static_cast<int>(lines_.size()) - 1);
    const size_t bytes = static_cast<size_t>(out.width) * out.height * 4;
    // A text that outgrows its bitmap takes the storage of a text that went (a screen
    // built again), else gets room for twice its size, so that a score gaining a digit,
    // or a label growing by a letter, redraws into the room it has.
    if (bytes > out.rgba.capacity() && !TextBitmapPool::take(bytes, out.rgba)) out.rgba.reserve(bytes * 2);
    out.rgba.resize(bytes);
    // White everywhere: the tint colours the ink, and edges blend towards white.
    constexpr uint8_t clear[4] = {255, 255, 255, 0};
    for (size_t i = 0; i < out.rgba.size(); i += 4) std::memcpy(&out.rgba[i], clear, 4);

    for (size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        int offset = 0;
        if (lineAlign == HorizontalAlign::Right) offset = width - line.width;
        if (lineAlign == HorizontalAlign::Centre) offset = width / 2 - line.width / 2;
        draw(utf8, glyphs, line, line.inkLeft + std::max(0, offset), line.inkAbove + static_cast<int>(i) * skip, out);
    }
    return true;
}

} // namespace jp
