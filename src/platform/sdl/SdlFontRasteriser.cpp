#include "platform/sdl/SdlFontRasteriser.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/Log.h"
#include "platform/UiFontLocator.h"

namespace jp {

namespace {

constexpr char32_t ankh = 0x2625;

int wrappedAlign(HorizontalAlign a) {
    switch (a) {
    case HorizontalAlign::Centre: return TTF_WRAPPED_ALIGN_CENTER;
    case HorizontalAlign::Right: return TTF_WRAPPED_ALIGN_RIGHT;
    case HorizontalAlign::Left: break;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

} // namespace

struct SdlFontRasteriser::Face {
    std::filesystem::path path;
    std::string fileName; // how warnings name the face
    TTF_Font* font = nullptr;
    bool tried = false;
    int pixelSize = 0;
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
    for (Face* face : {regular_.get(), bold_.get()}) {
        if (face->font) TTF_CloseFont(face->font);
    }
    TTF_Quit();
}

bool SdlFontRasteriser::open(Face& face) {
    if (face.tried) return face.font != nullptr;
    face.tried = true;
    if (!ttfReady_) return false;
    face.font = face.path.empty() ? nullptr : TTF_OpenFont(face.path.c_str(), 32);
    if (!face.font) return false;
    face.pixelSize = 32;
    if (!TTF_GlyphIsProvided32(face.font, ankh)) {
        Log::warning("text: font " + face.path.string() + " has no glyph for U+2625 (\u2625); lives show a box");
    }
    return true;
}

SdlFontRasteriser::Face* SdlFontRasteriser::faceFor(bool bold, bool& embolden) {
    embolden = false;
    if (!regular_->tried) {
        if (!open(*regular_)) {
            Log::warning("text: font " + regular_->fileName + " not found or unreadable (set " +
                         std::string(UiFontLocator::folderVariable) + " to a folder that holds it); no text is drawn");
        }
    }
    if (!bold) return regular_->font ? regular_.get() : nullptr;
    // No bold face given at all is a choice, not a fault: only a lost one is warned about.
    if (!bold_->tried && !open(*bold_) && regular_->font && !bold_->fileName.empty()) {
        Log::warning("text: font " + bold_->fileName + " not found or unreadable; bold text uses the regular face emboldened");
    }
    if (bold_->font) return bold_.get();
    embolden = true;
    return regular_->font ? regular_.get() : nullptr;
}

bool SdlFontRasteriser::hasGlyph(char32_t codePoint, bool bold) {
    bool embolden = false;
    Face* face = faceFor(bold, embolden);
    return face && TTF_GlyphIsProvided32(face->font, static_cast<Uint32>(codePoint));
}

bool SdlFontRasteriser::rasterise(std::string_view utf8, int pixelSize, bool bold, HorizontalAlign lineAlign,
                                  Bitmap& out) {
    out.width = 0;
    out.height = 0;
    out.rgba.clear();
    if (utf8.empty()) return false;
    bool embolden = false;
    Face* face = faceFor(bold, embolden);
    if (!face) return false;

    const int size = std::clamp(pixelSize, minPixelSize, maxPixelSize);
    if (face->pixelSize != size) {
        if (TTF_SetFontSize(face->font, size) != 0) {
            Log::warning(std::string("text: cannot set font size: ") + TTF_GetError());
            return false;
        }
        face->pixelSize = size;
    }
    TTF_SetFontStyle(face->font, embolden ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    TTF_SetFontWrappedAlign(face->font, wrappedAlign(lineAlign));

    // Wrap width 0: lines break at '\n' only.
    const std::string text(utf8);
    SDL_Surface* drawn = TTF_RenderUTF8_Blended_Wrapped(face->font, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    if (!drawn) {
        Log::warning("text: cannot draw \"" + text + "\": " + TTF_GetError());
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(drawn);
    if (!rgba) {
        Log::warning(std::string("text: cannot convert drawn text: ") + SDL_GetError());
        return false;
    }
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
    const size_t rowBytes = static_cast<size_t>(out.width) * 4;
    const auto* source = static_cast<const uint8_t*>(rgba->pixels);
    for (int y = 0; y < out.height; ++y) {
        std::memcpy(out.pixel(0, y), source + static_cast<size_t>(y) * rgba->pitch, rowBytes);
    }
    SDL_FreeSurface(rgba);
    return !out.empty();
}

} // namespace jp
