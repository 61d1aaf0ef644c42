#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/pictures/RenderDevice.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace jp {

// The SDL renderer behind RenderDevice, in one of two modes:
// - window: draws into an SDL window made elsewhere, through an accelerated renderer
//   with vsync when there is one, else SDL's software renderer. The game area is the
//   viewport (setViewport); width()/height() are its size and drawing is offset into
//   it, the rest of the window cleared black. The renderer is made by startDrawing(),
//   not with the device: making it loads the graphics driver, the longest step of a
//   start, and until then the device already knows its size (for planning a frame)
//   but draws nothing.
// - offscreen: SDL's software renderer on a surface of a fixed size, which needs no
//   video subsystem (tests, screenshots); readPixels() gives the last frame.
// A negative dest width or height in drawTexture mirrors the picture along that axis
// inside the rectangle of the absolute size (see SceneRenderer).
// In window mode a picture's texture (createPictureTexture) holds only the part of its
// bitmap that is not fully transparent, with a transparent texel around it so that
// filtering at its edges reads what it would in the whole bitmap: the art's clear
// margins (half of many backdrop layers) take no memory. Source rectangles stay in the
// whole bitmap's texels. A picture with no transparent texel draws without blending
// while it is not faded: the same pixels, without reading what lies under it.
// A device that could not make its renderer says so in the log and draws nothing.
// Textures live until destroyTexture or the device's end, whichever comes first.
class SdlRenderDevice : public RenderDevice {
public:
    // `window` is not owned and must outlive the device. Sized to the window's pixels;
    // draws nothing before startDrawing().
    explicit SdlRenderDevice(SDL_Window* window);
    // Sizes below 1 count as 1.
    SdlRenderDevice(int width, int height);
    ~SdlRenderDevice() override;

    // Window mode: makes the renderer unless it is made; false when SDL refuses it
    // (logged then). Offscreen the device made its renderer itself: whether it did.
    bool startDrawing();
    // False before the renderer is made, or when SDL refused it (already logged).
    bool ready() const { return renderer_ != nullptr; }
    bool offscreen() const { return surface_ != nullptr; }
    // Window mode: whether presenting a frame waits for the display's vertical sync.
    bool vsync() const { return vsync_; }
    // Window mode: the game area in the renderer's output pixels (window pixels unless
    // the window is high-DPI), top-left corner and size; sizes below 1 count as 1.
    // Ignored offscreen, where the area is the whole surface.
    void setViewport(int x, int y, int width, int height);

    int width() const override { return viewW_; }
    int height() const override { return viewH_; }
    TextureId createTexture(const Bitmap& bitmap) override;
    TextureId createPictureTexture(const Bitmap& bitmap) override;
    // In window mode only: screenshots and tests draw offscreen with every pixel.
    bool fitsPicturesToDrawnSize() const override { return !offscreen(); }
    void destroyTexture(TextureId texture) override;
    bool updateTexture(TextureId texture, const Bitmap& bitmap) override;
    void beginFrame(Colour clear) override;
    void drawTexture(TextureId texture, PixelRect source, PixelRect dest, float degrees, Vector2 pivot,
                     Colour tint) override;
    void fillRect(PixelRect dest, Colour colour) override;
    void endFrame() override;
    // Offscreen only, between frames: the surface as a bitmap. False in window mode.
    bool readPixels(Bitmap& out) override;

private:
    SDL_Window* window_ = nullptr; // window mode
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    // A texture and the part of its bitmap it holds, in the bitmap's texels.
    struct Held {
        SDL_Texture* texture;
        int x, y, w, h;
        bool trimmed;
        bool opaque;   // a picture whose every texel is opaque
        bool blending; // the blend mode the texture has now
    };
    TextureId upload(const Bitmap& bitmap, bool picture);
    std::unordered_map<uint32_t, Held> textures_;
    uint32_t nextTexture_ = 1;
    std::vector<uint32_t> clearInk_; // white, fully transparent texels for updateTexture
    int viewX_ = 0, viewY_ = 0, viewW_ = 1, viewH_ = 1;
    bool inFrame_ = false;
    bool vsync_ = false;
};

} // namespace jp
