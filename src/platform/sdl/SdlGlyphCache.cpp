#include "platform/sdl/SdlGlyphCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/base/Log.h"
#include "platform/sdl/SdlTtfFont.h"

namespace jp {

namespace {

std::string named(char32_t codePoint) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(codePoint));
    return name;
}

int widthOf(TTF_Font* font, const char* text) {
    int w = 0;
    return TTF_SizeUTF8(font, text, &w, nullptr) == 0 ? w : 0;
}

// Whether SDL_ttf's own texts kern with this font. Its kerning table is one thing and
// how SDL_ttf lays text out another: built with HarfBuzz, SDL_ttf kerns only by the
// face's OpenType positioning, and DejaVu keeps its kerning in the old table that the
// kerning query reads. The pair "AV" kerns in most faces: if the pen of "AVA" moves by
// the advances alone, SDL_ttf does not kern.
bool sdlTtfKerns(TTF_Font* font) {
    int advanceA = 0, advanceV = 0;
    if (TTF_GlyphMetrics32(font, 'A', nullptr, nullptr, nullptr, nullptr, &advanceA) != 0 ||
        TTF_GlyphMetrics32(font, 'V', nullptr, nullptr, nullptr, nullptr, &advanceV) != 0) {
        return true;
    }
    // Both texts end in the same glyph, so their widths differ by the pen's way to it.
    return widthOf(font, "AVA") - widthOf(font, "A") != advanceA + advanceV;
}

} // namespace

SdlGlyphCache::SdlGlyphCache(SdlTtfFont& font, int pixelSize) : font_(font), pixelSize_(pixelSize) {
    // The size's metrics, read while the font is at it, so composing never asks again.
    TTF_Font* sized = font.at(pixelSize);
    ascent_ = TTF_FontAscent(sized);
    lineHeight_ = TTF_FontHeight(sized);
    lineSkip_ = TTF_FontLineSkip(sized);
    kerns_ = sdlTtfKerns(sized);
    // Numbers are the texts that change while a screen shows (scores, counters,
    // countdowns): with every digit drawn up front, a counter reaching a digit it has
    // not shown yet draws (and allocates) nothing new.
    for (char32_t digit = U'0'; digit <= U'9'; ++digit) glyph(digit);
}

const Glyph& SdlGlyphCache::glyph(char32_t codePoint) {
    const auto found = glyphs_.find(codePoint);
    if (found != glyphs_.end()) return found->second;
    return glyphs_.emplace(codePoint, draw(codePoint)).first->second;
}

int SdlGlyphCache::kerning(char32_t previous, char32_t next) {
    // Asked every time rather than kept: a table of the pairs seen would go on growing
    // (and allocating) as new scores appear. Only a face that SDL_ttf kerns gets here
    // (DejaVu does not), and then texts of its other sizes on show set the shared font
    // back and forth.
    if (!kerns_) return 0;
    TTF_Font* font = font_.at(pixelSize_);
    return font ? TTF_GetFontKerningSizeGlyphs32(font, static_cast<Uint32>(previous), static_cast<Uint32>(next)) : 0;
}

Glyph SdlGlyphCache::draw(char32_t codePoint) {
    Glyph g;
    TTF_Font* font = font_.at(pixelSize_);
    if (!font) {
        Log::warning("text: cannot set the font to " + std::to_string(pixelSize_) + " pixels for " + named(codePoint) +
                     ": " + TTF_GetError() + "; it draws nothing");
        return g;
    }
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, static_cast<Uint32>(codePoint), &minX, &maxX, &minY, &maxY, &advance) != 0) {
        Log::warning("text: no metrics for " + named(codePoint) + ": " + TTF_GetError() + "; it draws nothing");
        return g;
    }
    g.left = minX;
    g.top = ascent_ - maxY;
    g.advance = advance;
    if (maxX <= minX || maxY <= minY) return g; // a space: advance only
    SDL_Surface* drawn = TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(codePoint), SDL_Color{255, 255, 255, 255});
    if (!drawn) {
        Log::warning("text: cannot draw " + named(codePoint) + ": " + TTF_GetError() + "; it draws nothing");
        return g;
    }
    g.width = maxX - minX;
    g.rows = maxY - minY;
    g.coverage.assign(static_cast<size_t>(g.width) * g.rows, 0);
    // SDL_ttf draws a lone glyph as a one-glyph line: the pen at the surface's left and
    // the line's top at its top, each moved on by ink that reaches past them.
    const int fromX = std::max(0, g.left), fromY = std::max(0, g.top);
    const int width = std::min(g.width, drawn->w - fromX), rows = std::min(g.rows, drawn->h - fromY);
    const auto* pixels = static_cast<const uint8_t*>(drawn->pixels);
    for (int y = 0; y < rows; ++y) {
        const uint8_t* row = pixels + static_cast<size_t>(fromY + y) * drawn->pitch;
        for (int x = 0; x < width; ++x) {
            Uint32 pixel = 0;
            std::memcpy(&pixel, row + static_cast<size_t>(fromX + x) * drawn->format->BytesPerPixel,
                        drawn->format->BytesPerPixel);
            Uint8 r, gr, b, a;
            SDL_GetRGBA(pixel, drawn->format, &r, &gr, &b, &a);
            g.coverage[static_cast<size_t>(y) * g.width + x] = a;
        }
    }
    SDL_FreeSurface(drawn);
    return g;
}

} // namespace jp
