#include "platform/sdl/SdlTtfFont.h"

#include <SDL_ttf.h>

namespace jp {

SdlTtfFont::SdlTtfFont(const std::filesystem::path& path, int pixelSize, bool embolden)
    : font_(TTF_OpenFont(path.c_str(), pixelSize)), pixelSize_(pixelSize) {
    if (font_ && embolden) TTF_SetFontStyle(font_, TTF_STYLE_BOLD);
}

SdlTtfFont::~SdlTtfFont() {
    if (font_) TTF_CloseFont(font_);
}

TTF_Font* SdlTtfFont::at(int pixelSize) {
    if (!font_) return nullptr;
    // Setting a size empties SDL_ttf's own glyph cache, so it is only done on a change.
    if (pixelSize != pixelSize_) {
        if (TTF_SetFontSize(font_, pixelSize) != 0) return nullptr;
        pixelSize_ = pixelSize;
    }
    return font_;
}

} // namespace jp
