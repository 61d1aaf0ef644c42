#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/pictures/FontRasteriser.h"
#include "platform/pictures/TextCompositor.h"

namespace jp {

class SdlGlyphCache;

// Text through SDL_ttf: each glyph of a face at a pixel size is drawn by SDL_ttf once
// (SdlGlyphCache) and texts are composed from those (TextCompositor), so that a text
// seen before, or one of glyphs seen before, is made without SDL_ttf drawing or
// allocating. Faces open on first use, each as one font object for all its sizes; a face that cannot be found or
// opened is said once in the log and its texts draw nothing. A missing bold face
// falls back to the regular one, emboldened. A face without the ankh (U+2625, shown
// before a cat's lives) is warned about when it opens.
class SdlFontRasteriser : public FontRasteriser {
public:
    // The DejaVu faces, found by UiFontLocator.
    SdlFontRasteriser();
    // These faces; an empty bold path means "embolden the regular face".
    SdlFontRasteriser(std::filesystem::path regular, std::filesystem::path bold);
    ~SdlFontRasteriser() override;

    bool rasterise(std::string_view utf8, int pixelSize, bool bold, HorizontalAlign lineAlign, Bitmap& out) override;
    // Opens the face at the size and draws the text's glyphs.
    void prepare(std::string_view utf8, int pixelSize, bool bold) override;
    bool hasGlyph(char32_t codePoint, bool bold) override;

    // The SDL_ttf font objects open: one per face and style, whichever sizes it draws.
    int openFontObjects() const;

private:
    struct Face;
    // The open face for a style, or nullptr; `embolden` says the regular face stands in.
    // A face not yet open opens at `pixelSize`.
    Face* faceFor(bool bold, bool& embolden, int pixelSize);
    // The glyphs of a style at a pixel size (clamped), or nullptr without a face.
    SdlGlyphCache* glyphsFor(int pixelSize, bool bold);
    bool open(Face& face, int pixelSize);

    std::unique_ptr<Face> regular_;
    std::unique_ptr<Face> bold_;
    TextCompositor compositor_;
    bool ttfReady_ = false;
};

} // namespace jp
