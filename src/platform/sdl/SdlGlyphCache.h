#pragma once

#include <unordered_map>

#include "platform/pictures/GlyphSource.h"

namespace jp {

class SdlTtfFont;

// The glyphs of a face and style at one pixel size: each code point is drawn by SDL_ttf
// the first time a text needs it, then kept, so that composing a text of glyphs seen
// before asks SDL_ttf for kerning at most. The size's metrics are read once, here. The
// font object is the face's, shared by all its sizes, and set to this size just before
// it draws for this cache. Pairs kern as SDL_ttf's own texts kern with the font (see the
// .cpp).
class SdlGlyphCache final : public GlyphSource {
public:
    // The font outlives the cache and can be set to the size (SdlTtfFont::at).
    SdlGlyphCache(SdlTtfFont& font, int pixelSize);

    const Glyph& glyph(char32_t codePoint) override;
    int kerning(char32_t previous, char32_t next) override;
    int lineHeight() const override { return lineHeight_; }
    int lineSkip() const override { return lineSkip_; }

private:
    Glyph draw(char32_t codePoint);

    SdlTtfFont& font_;
    int pixelSize_;
    int ascent_ = 0;
    int lineHeight_ = 0;
    int lineSkip_ = 0;
    bool kerns_ = false; // as SDL_ttf's own texts do
    std::unordered_map<char32_t, Glyph> glyphs_;
};

} // namespace jp
