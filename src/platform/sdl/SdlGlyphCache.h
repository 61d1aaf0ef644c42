#pragma once

#include <unordered_map>

#include "platform/GlyphSource.h"

typedef struct _TTF_Font TTF_Font;

namespace jp {

// One SDL_ttf font object (a face at one pixel size and style) and the glyphs drawn
// with it: each code point is drawn by SDL_ttf the first time a text needs it, then
// kept, so that composing a text of glyphs seen before asks SDL_ttf for kerning at
// most. Pairs kern as SDL_ttf's own texts kern with the font (see the .cpp).
class SdlGlyphCache final : public GlyphSource {
public:
    // Takes the font, which it closes at its end.
    explicit SdlGlyphCache(TTF_Font* font);
    ~SdlGlyphCache() override;

    TTF_Font* font() const { return font_; }

    const Glyph& glyph(char32_t codePoint) override;
    int kerning(char32_t previous, char32_t next) override;
    int lineHeight() const override { return lineHeight_; }
    int lineSkip() const override { return lineSkip_; }

private:
    Glyph draw(char32_t codePoint) const;

    TTF_Font* font_;
    int ascent_;
    int lineHeight_;
    int lineSkip_;
    bool kerns_; // as SDL_ttf's own texts do
    std::unordered_map<char32_t, Glyph> glyphs_;
};

} // namespace jp
