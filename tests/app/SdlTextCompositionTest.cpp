/*
 * Compares the game's text pictures with those SDL_ttf draws by itself. Each Shot is drawn by
 * SdlFontRasteriser and by SDL_ttf's wrapped rendering, with the same text, size, weight and
 * alignment, and the two bitmaps must agree in size and in the alpha of each pixel. SDL_ttf has to
 * be running for both, so the fixture starts and stops it around each test.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/pictures/Bitmap.h"
#include "platform/pictures/UiFontLocator.h"
#include "platform/sdl/SdlFontRasteriser.h"

namespace jp {
namespace {

struct Shot {
    const char* text;
    int pixelSize;
    bool bold;
    HorizontalAlign align;
};

int ttfAlign(HorizontalAlign a) {
    if (a == HorizontalAlign::Centre) return TTF_WRAPPED_ALIGN_CENTER;
    if (a == HorizontalAlign::Right) return TTF_WRAPPED_ALIGN_RIGHT;
    return TTF_WRAPPED_ALIGN_LEFT;
}

// SDL_ttf's own picture of the text, as the game drew texts before it composed them.
bool drawnBySdlTtf(const Shot& shot, Bitmap& out) {
    const auto path = UiFontLocator::locate(shot.bold ? UiFontLocator::boldFile : UiFontLocator::regularFile);
    TTF_Font* font = TTF_OpenFont(path.c_str(), shot.pixelSize);
    if (!font) return false;
    TTF_SetFontWrappedAlign(font, ttfAlign(shot.align));
    // A wrap width of 0 breaks lines only at the text's own newlines. Drawn in opaque white, the
    // glyphs' coverage ends up in the alpha.
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, shot.text, SDL_Color{255, 255, 255, 255}, 0);
    // The surface has its own pixels, so the font can go now, ahead of the failure return as well.
    TTF_CloseFont(font);
    if (!s) return false;
    out.width = s->w;
    out.height = s->h;
    out.rgba.resize(static_cast<size_t>(s->w) * s->h * 4);
    for (int y = 0; y < s->h; ++y) {
        // Blended text comes as 32-bit pixels, so a row can be read as Uint32. Rows are pitch
        // bytes apart, which may be more than w * 4.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            uint8_t* p = out.pixel(x, y);
            SDL_GetRGBA(row[x], s->format, &p[0], &p[1], &p[2], &p[3]);
        }
    }
    SDL_FreeSurface(s);
    return true;
}

class SdlTextComposition : public ::testing::TestWithParam<Shot> {
protected:
    void SetUp() override { ASSERT_EQ(TTF_Init(), 0); }
    void TearDown() override { TTF_Quit(); }
};

// Texts composed from cached glyphs look exactly as SDL_ttf draws them whole: the same
// size and the same coverage, for the game's kinds of text (digits, words, pairs that
// kern in the font's table, several lines in each alignment, the ankh, accents, a
// glyph the face lacks).
TEST_P(SdlTextComposition, LooksAsSdlTtfDrawsIt) {
    const Shot shot = GetParam();
    // Local to the test, so it is destroyed before TearDown() calls TTF_Quit().
    SdlFontRasteriser fonts;
    Bitmap composed, reference;
    ASSERT_TRUE(fonts.rasterise(shot.text, shot.pixelSize, shot.bold, shot.align, composed));
    ASSERT_TRUE(drawnBySdlTtf(shot, reference));
    // Fatal on purpose: the loop below walks both pictures by the sides of the composed one and
    // would leave a smaller reference.
    ASSERT_EQ(composed.width, reference.width);
    ASSERT_EQ(composed.height, reference.height);
    int differing = 0, worst = 0;
    for (int y = 0; y < composed.height; ++y) {
        for (int x = 0; x < composed.width; ++x) {
            // Alpha alone carries the coverage. The two bytes are widened to int before the
            // subtraction, so a negative difference is kept for abs().
            const int d = std::abs(composed.pixel(x, y)[3] - reference.pixel(x, y)[3]);
            differing += d > 0;
            worst = std::max(worst, d);
        }
    }
    EXPECT_EQ(differing, 0) << "the worst by " << worst;
}

// The cases are named by index, text0, text1 and so on, since a gtest name may hold only letters,
// digits and underscores, and the texts have spaces, colons and line breaks.
INSTANTIATE_TEST_SUITE_P(
    GameTexts, SdlTextComposition,
    ::testing::Values(Shot{"0", 40, true, HorizontalAlign::Centre}, Shot{"128", 96, true, HorizontalAlign::Centre},
                      Shot{"Your cats", 44, true, HorizontalAlign::Centre},
                      Shot{"Stronger shield power", 30, true, HorizontalAlign::Left},
                      Shot{"Choose", 50, true, HorizontalAlign::Centre},
                      Shot{"Highscore: 2257", 36, false, HorizontalAlign::Centre},
                      Shot{"\u26253 lives left for ginger", 28, false, HorizontalAlign::Left},
                      Shot{"Tap to fly\nup and down", 40, false, HorizontalAlign::Centre},
                      Shot{"Your 120 coins make\n3 gems", 32, false, HorizontalAlign::Right},
                      Shot{"AVATAR Ty fjord", 48, false, HorizontalAlign::Left},
                      Shot{"Grün café ½ € 日本", 40, false, HorizontalAlign::Left}),
    [](const ::testing::TestParamInfo<Shot>& shot) { return "text" + std::to_string(shot.index); });

} // namespace
} // namespace jp
