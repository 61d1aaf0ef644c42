#pragma once

#include <filesystem>

typedef struct _TTF_Font TTF_Font;

namespace jp {

// One SDL_ttf font object (a FreeType face and a HarfBuzz font, a few hundred KB) that
// serves every pixel size of one face and style: it is set to a size only when a glyph
// of that size is drawn or the size's metrics are read, which the glyph caches do once
// per glyph, so switching costs nothing once the texts on show are warm.
class SdlTtfFont {
public:
    // Null font() when the file does not open (SDL_ttf says why in TTF_GetError).
    SdlTtfFont(const std::filesystem::path& path, int pixelSize, bool embolden);
    ~SdlTtfFont();
    SdlTtfFont(const SdlTtfFont&) = delete;
    SdlTtfFont& operator=(const SdlTtfFont&) = delete;

    // The font at the size, or nullptr when SDL_ttf cannot set it (said in TTF_GetError).
    TTF_Font* at(int pixelSize);
    // The font at whatever size it was last set to, for questions that do not depend on it.
    TTF_Font* font() const { return font_; }

private:
    TTF_Font* font_;
    int pixelSize_;
};

} // namespace jp
