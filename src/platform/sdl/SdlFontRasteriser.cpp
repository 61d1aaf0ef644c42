#include "platform/sdl/SdlFontRasteriser.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/pictures/UiFontLocator.h"
#include "platform/sdl/SdlGlyphCache.h"
#include "platform/sdl/SdlTtfFont.h"

namespace jp {

namespace {

constexpr char32_t ankh = 0x2625;
// The size a face opens at for a question about its glyphs before it draws.
constexpr int glyphQuestionSize = 32;

} // namespace

// One face file. It opens as one font object, at the first size asked, that serves every
// size: each pixel size keeps a glyph cache of its own (its glyphs and metrics) and sets
// the shared object to its size only when it draws a glyph it has not seen, so that
// nothing asks SDL_ttf once the texts on show are warm. Switching sizes empties SDL_ttf's
// own glyph cache, which no longer matters: SDL_ttf draws each glyph once for us. The
// emboldened stand-in for a lost bold face is a style of its own, and an object of its
// own.
struct SdlFontRasteriser::Face {
    struct Sized {
        int pixelSize;
        bool emboldened;
        std::unique_ptr<SdlGlyphCache> glyphs; // null when the font cannot be set to the size
    };

    std::filesystem::path path;
    std::string fileName; // how warnings name the face
    bool tried = false;
    std::unique_ptr<SdlTtfFont> font; // null until it opens, and when it would not
    std::unique_ptr<SdlTtfFont> emboldened; // opened when bold text first stands in
    // After the fonts, so that the caches, which draw with them, end first.
    std::vector<Sized> sized;

    // The glyphs of a size and style, or nullptr when the font cannot be opened or set to
    // the size (said once; that size is not tried again).
    SdlGlyphCache* at(int pixelSize, bool embolden) {
        for (const Sized& s : sized) {
            if (s.pixelSize == pixelSize && s.emboldened == embolden) return s.glyphs.get();
        }
        if (embolden && !emboldened) emboldened = std::make_unique<SdlTtfFont>(path, pixelSize, true);
        SdlTtfFont& object = embolden ? *emboldened : *font;
        std::unique_ptr<SdlGlyphCache> glyphs;
        if (object.at(pixelSize)) {
            glyphs = std::make_unique<SdlGlyphCache>(object, pixelSize);
        } else {
            Log::warning("text: cannot open " + fileName + " at " + std::to_string(pixelSize) + " pixels: " + TTF_GetError());
        }
        sized.push_back({pixelSize, embolden, std::move(glyphs)});
        return sized.back().glyphs.get();
    }

    int openObjects() const { return (font && font->font()) + (emboldened && emboldened->font()); }
};

SdlFontRasteriser::SdlFontRasteriser()
    : SdlFontRasteriser(UiFontLocator::locate(UiFontLocator::regularFile), UiFontLocator::locate(UiFontLocator::boldFile)) {
    // A face the locator did not find is named by the file it looked for.
    if (regular_->path.empty()) regular_->fileName = UiFontLocator::regularFile;
    if (bold_->path.empty()) bold_->fileName = UiFontLocator::boldFile;
}

SdlFontRasteriser::SdlFontRasteriser(std::filesystem::path regular, std::filesystem::path bold)
    : regular_(std::make_unique<Face>()), bold_(std::make_unique<Face>()) {
    regular_->path = std::move(regular);
    regular_->fileName = regular_->path.empty() ? std::string("(none given)") : regular_->path.string();
    bold_->path = std::move(bold);
    bold_->fileName = bold_->path.string();
    // SDL_ttf counts its users, so this pairs with the TTF_Quit below whoever else uses it.
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) Log::warning(std::string("text: cannot start SDL_ttf: ") + TTF_GetError() + "; no text is drawn");
}

SdlFontRasteriser::~SdlFontRasteriser() {
    if (!ttfReady_) return;
    // The fonts close before SDL_ttf stops.
    regular_.reset();
    bold_.reset();
    TTF_Quit();
}

bool SdlFontRasteriser::open(Face& face, int pixelSize) {
    if (face.tried) return face.font != nullptr;
    face.tried = true;
    if (!ttfReady_ || face.path.empty()) return false;
    face.font = std::make_unique<SdlTtfFont>(face.path, pixelSize, false);
    if (!face.font->font()) {
        face.font.reset();
        return false;
    }
    if (!TTF_GlyphIsProvided32(face.font->font(), ankh)) {
        Log::warning("text: font " + face.path.string() + " has no glyph for U+2625 (\u2625); lives show a box");
    }
    return true;
}

SdlFontRasteriser::Face* SdlFontRasteriser::faceFor(bool bold, bool& embolden, int pixelSize) {
    embolden = false;
    // Each face opens at the first size drawn with it, and the regular one only once it
    // draws (itself or for a lost bold face): a font object costs a FreeType face and a
    // HarfBuzz font, a few hundred KB.
    const bool boldWasTried = bold_->tried;
    if (bold && !boldWasTried) open(*bold_, pixelSize);
    if (bold && bold_->font) return bold_.get();
    if (!regular_->tried && !open(*regular_, pixelSize)) {
        Log::warning("text: font " + regular_->fileName + " not found or unreadable (set " +
                     std::string(UiFontLocator::folderVariable) + " to a folder that holds it); no text is drawn");
    }
    if (!bold) return regular_->font ? regular_.get() : nullptr;
    // No bold face given at all is a choice, not a fault: only a lost one is warned about.
    if (!boldWasTried && regular_->font && !bold_->fileName.empty()) {
        Log::warning("text: font " + bold_->fileName + " not found or unreadable; bold text uses the regular face emboldened");
    }
    embolden = true;
    return regular_->font ? regular_.get() : nullptr;
}

bool SdlFontRasteriser::hasGlyph(char32_t codePoint, bool bold) {
    bool embolden = false;
    // Any size answers: glyphs do not depend on it.
    Face* face = faceFor(bold, embolden, glyphQuestionSize);
    return face && TTF_GlyphIsProvided32(face->font->font(), static_cast<Uint32>(codePoint));
}

bool SdlFontRasteriser::rasterise(std::string_view utf8, int pixelSize, bool bold, HorizontalAlign lineAlign,
                                  Bitmap& out) {
    out.width = 0;
    out.height = 0;
    out.rgba.clear();
    if (utf8.empty()) return false;
    SdlGlyphCache* glyphs = glyphsFor(pixelSize, bold);
    return glyphs && compositor_.compose(utf8, *glyphs, lineAlign, out);
}

SdlGlyphCache* SdlFontRasteriser::glyphsFor(int pixelSize, bool bold) {
    const int size = std::clamp(pixelSize, minPixelSize, maxPixelSize);
    bool embolden = false;
    Face* face = faceFor(bold, embolden, size);
    return face ? face->at(size, embolden) : nullptr;
}

int SdlFontRasteriser::openFontObjects() const { return regular_->openObjects() + bold_->openObjects(); }

void SdlFontRasteriser::prepare(std::string_view utf8, int pixelSize, bool bold) {
    if (utf8.empty()) return;
    if (SdlGlyphCache* glyphs = glyphsFor(pixelSize, bold)) TextCompositor::fetchGlyphs(utf8, *glyphs);
}

} // namespace jp
