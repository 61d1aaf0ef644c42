#include "platform/sdl/SdlFontRasteriser.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/UiFontLocator.h"
#include "platform/sdl/SdlGlyphCache.h"

namespace jp {

namespace {

constexpr char32_t ankh = 0x2625;
// The size a face opens at for a question about its glyphs before it draws.
constexpr int glyphQuestionSize = 32;

} // namespace

// One face file. Each pixel size (and the emboldened stand-in for a missing bold face)
// gets a font object and glyph cache of its own, opened on first use and kept: switching
// one object between sizes would empty SDL_ttf's glyph cache and read the file again.
struct SdlFontRasteriser::Face {
    struct Sized {
        int pixelSize;
        bool emboldened;
        std::unique_ptr<SdlGlyphCache> glyphs; // null when the font would not open
    };

    std::filesystem::path path;
    std::string fileName; // how warnings name the face
    TTF_Font* font = nullptr; // the first one opened, at the first size asked: glyph questions go to it
    bool tried = false;
    std::vector<Sized> sized;

    // The glyphs of a size and style, or nullptr when the font cannot be opened (said
    // once; that size is not tried again).
    SdlGlyphCache* at(int pixelSize, bool embolden) {
        for (const Sized& s : sized) {
            if (s.pixelSize == pixelSize && s.emboldened == embolden) return s.glyphs.get();
        }
        TTF_Font* opened = TTF_OpenFont(path.c_str(), pixelSize);
        if (!opened) {
            Log::warning("text: cannot open " + fileName + " at " + std::to_string(pixelSize) + " pixels: " + TTF_GetError());
        } else if (embolden) {
            TTF_SetFontStyle(opened, TTF_STYLE_BOLD);
        }
        sized.push_back({pixelSize, embolden, opened ? std::make_unique<SdlGlyphCache>(opened) : nullptr});
        return sized.back().glyphs.get();
    }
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
    if (!ttfReady_) return false;
    face.font = face.path.empty() ? nullptr : TTF_OpenFont(face.path.c_str(), pixelSize);
    if (!face.font) return false;
    face.sized.push_back({pixelSize, false, std::make_unique<SdlGlyphCache>(face.font)});
    if (!TTF_GlyphIsProvided32(face.font, ankh)) {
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
    return face && TTF_GlyphIsProvided32(face->font, static_cast<Uint32>(codePoint));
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

void SdlFontRasteriser::prepare(std::string_view utf8, int pixelSize, bool bold) {
    if (utf8.empty()) return;
    if (SdlGlyphCache* glyphs = glyphsFor(pixelSize, bold)) TextCompositor::fetchGlyphs(utf8, *glyphs);
}

} // namespace jp
