#pragma once

#include <string_view>

#include "platform/pictures/Bitmap.h"
#include "platform/pictures/UiTextAlign.h"

namespace jp {

// Turns text into pixels for Text widgets. The program installs one, as it installs its
// audio device: the app and the test programs install the backend's (SDL_ttf with the
// DejaVu faces, see UiFontLocator); until then texts draw nothing.
class FontRasteriser {
public:
    // Sizes are clamped to this range of pixels per em.
    static constexpr int minPixelSize = 1;
    static constexpr int maxPixelSize = 1000;

    FontRasteriser() = default;
    FontRasteriser(const FontRasteriser&) = delete;
    FontRasteriser& operator=(const FontRasteriser&) = delete;
    // An installed rasteriser being destroyed hands over to the null one.
    virtual ~FontRasteriser();

    // Draws UTF-8 text ('\n' starts a new line) at `pixelSize` pixels per em into `out`:
    // white ink with its coverage in alpha, lines lined up across by `lineAlign`. Reuses
    // out's storage. False, with `out` empty, when there is nothing to draw: an empty
    // text, no font (said once in the log), or a text the font library rejects (logged).
    virtual bool rasterise(std::string_view utf8, int pixelSize, bool bold, HorizontalAlign lineAlign, Bitmap& out) = 0;
    // Makes ready what rasterising this text at this size will need, without drawing it,
    // so that the later rasterisation allocates nothing new (SDL_ttf opens its font at
    // that size and draws the text's glyphs). A rasteriser that keeps nothing between
    // texts has nothing to make ready: the default does nothing.
    virtual void prepare(std::string_view utf8, int pixelSize, bool bold);
    // Whether the face has a glyph of its own for the code point (else it draws a box).
    virtual bool hasGlyph(char32_t codePoint, bool bold) = 0;

    // The rasteriser texts use: the installed one, else the null one (draws nothing).
    static FontRasteriser& current();
    // Not owned; it must outlive its use. nullptr goes back to the null one.
    static void setCurrent(FontRasteriser* rasteriser);
};

} // namespace jp
