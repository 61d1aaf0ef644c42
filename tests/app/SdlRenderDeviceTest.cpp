/*
 * Draws one picture through a window's device and through an offscreen SdlRenderDevice of the same
 * size, and expects equal pixels. Each device makes its own texture from the same bitmap, and each
 * case is drawn on both before anything is compared. The window's pixels come from its surface,
 * shifted by the letterbox, the offscreen ones from readPixels().
 */
#include "platform/sdl/SdlRenderDevice.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/SoftwareWindow.h"
#include "platform/pictures/Bitmap.h"
#include "platform/sdl/SdlPlatform.h"

namespace jp {
namespace {

// A 20 x 10 picture, clear but for a 6 x 3 block off its centre (x 4..9, y 2..4): red on
// its left half, blue on its right, so that a mirror or a shift shows.
Bitmap marginedPicture() {
    Bitmap picture;
    picture.width = 20;
    picture.height = 10;
    picture.rgba.assign(20 * 10 * 4, 0);
    for (int y = 2; y < 5; ++y) {
        for (int x = 4; x < 10; ++x) {
            uint8_t* p = picture.pixel(x, y);
            // Byte 0 is red and byte 2 blue, so columns 4 to 6 are red and 7 to 9 blue. Alpha is
            // set for the block alone; the margins keep the zeros of assign().
            p[x < 7 ? 0 : 2] = 255;
            p[3] = 255;
        }
    }
    return picture;
}

// A negative width or height in dest mirrors the picture that way. The pivot is counted from
// dest's own corner: {30, 15} is the middle of a 60 x 30 dest.
struct DrawCase {
    const char* what;
    PixelRect source;
    PixelRect dest;
    float degrees = 0.0f;
    Vector2 pivot{0, 0};
};

// The window holds a picture without its clear margins; what it draws must not change:
// each draw is compared with the offscreen device, which keeps every texel.
TEST(SdlRenderDeviceWindow, APictureHeldWithoutItsClearMarginsDrawsAsTheWholePicture) {
    test::useSoftwareWindows();
    const std::unique_ptr<SdlPlatform> platform = SdlPlatform::open("Jetpurr test", WindowPlacement{300, 400});
    ASSERT_NE(platform, nullptr);
    RenderDevice& window = platform->renderDevice();
    const int w = window.width(), h = window.height();
    SdlRenderDevice offscreen(w, h);
    ASSERT_TRUE(offscreen.ready());
    const Bitmap picture = marginedPicture();
    const TextureId held = window.createPictureTexture(picture);
    const TextureId whole = offscreen.createPictureTexture(picture);
    ASSERT_TRUE(held);
    ASSERT_TRUE(whole);

    // In the first case the block's columns 4 to 9 are tripled from x = 30 on, so they must fill
    // 42 to 59 on both devices. A trimmed texture drawn without allowing for its margin would
    // start at 30.
    const std::vector<DrawCase> cases = {
        {"whole, three times its size", {0, 0, 20, 10}, {30, 40, 60, 30}},
        {"a part cut through the block", {6, 0, 11, 8}, {10, 100, 33, 24}},
        {"mirrored left to right", {0, 0, 20, 10}, {30, 150, -60, 30}},
        {"mirrored top to bottom", {0, 0, 20, 10}, {100, 200, 60, -30}},
        {"a part mirrored both ways", {5, 1, 12, 6}, {120, 60, -36, -18}},
        {"only the clear margin", {12, 0, 8, 10}, {150, 250, 24, 30}},
        {"turned a quarter about its middle", {0, 0, 20, 10}, {60, 300, 60, 30}, 90.0f, {30, 15}},
        {"turned half about a corner", {0, 0, 20, 10}, {160, 300, 60, 30}, 180.0f, {0, 0}},
    };
    // Takes game-area coordinates and adds the area's offset in the window. The surface must be
    // locked by the caller.
    const auto windowPixel = [&](SDL_Surface* shown, int x, int y) {
        const Letterbox& area = platform->letterbox();
        Uint32 value = 0;
        const auto* row = static_cast<const Uint8*>(shown->pixels) + static_cast<size_t>(y + area.y()) * shown->pitch;
        std::memcpy(&value, row + static_cast<size_t>(x + area.x()) * shown->format->BytesPerPixel,
                    shown->format->BytesPerPixel);
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(value, shown->format, &r, &g, &b);
        return std::array<int, 3>{r, g, b};
    };
    for (const DrawCase& c : cases) {
        for (RenderDevice* device : {&window, static_cast<RenderDevice*>(&offscreen)}) {
            device->beginFrame(Colour::black());
            device->drawTexture(device == &window ? held : whole, c.source, c.dest, c.degrees, c.pivot, Colour::white());
            device->endFrame();
        }
        Bitmap expected;
        ASSERT_TRUE(offscreen.readPixels(expected));
        SDL_Surface* shown = SDL_GetWindowSurface(platform->window());
        ASSERT_NE(shown, nullptr) << SDL_GetError();
        SDL_LockSurface(shown);
        int differing = 0, lit = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const uint8_t* e = expected.pixel(x, y);
                const std::array<int, 3> want{e[0], e[1], e[2]};
                // No tolerance: a trim wrong by one texel may show only as a thin strip along an
                // edge of the block.
                if (windowPixel(shown, x, y) != want) ++differing;
                if (want != std::array<int, 3>{0, 0, 0}) ++lit;
            }
        }
        SDL_UnlockSurface(shown);
        EXPECT_EQ(differing, 0) << c.what;
        // Two blank frames would also be equal, so something has to be lit. The margin case is let
        // off: its source starts at column 12, beyond the block's last, 9.
        if (std::string(c.what) != "only the clear margin") {
            EXPECT_GT(lit, 0) << c.what;
        }
    }
}

} // namespace
} // namespace jp
