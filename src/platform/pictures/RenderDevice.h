#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/pictures/Bitmap.h"
#include "platform/base/Colour.h"
#include "platform/base/Vector2.h"

namespace jp {

// A texture made by one render device; 0 names none.
struct TextureId {
    uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const TextureId&) const = default;
};

// A rectangle in pixels: x, y of its top-left corner, width and height.
struct PixelRect {
    float x = 0, y = 0, w = 0, h = 0;
};

// What the renderers draw with. Coordinates are pixels of the game area with the
// origin at the top left (the window backend letterboxes the area into the window).
// Implementations: the SDL window, the SDL offscreen software surface, and a null
// device for headless runs.
class RenderDevice {
public:
    RenderDevice() : serial_(nextSerial()) {}
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;
    virtual ~RenderDevice() = default;

    // Unique per device in the process: caches of uploaded textures key on it, since a
    // later device may reuse an earlier one's address.
    uint64_t serial() const { return serial_; }

    virtual int width() const = 0;
    virtual int height() const = 0;

    // Uploads a bitmap; an empty TextureId when the device cannot (a null device makes
    // ids anyway, so that callers behave the same headless). The device keeps its own
    // copy of the pixels: the bitmap may go after the call.
    virtual TextureId createTexture(const Bitmap& bitmap) = 0;
    // The same for a picture that is never updated (updateTexture refuses it): a device
    // may leave out what no draw can show (the window: its fully transparent margins).
    virtual TextureId createPictureTexture(const Bitmap& bitmap) { return createTexture(bitmap); }
    // False for a device that draws nothing: its uploads read only the bitmap's size, so
    // that pictures need not be decoded for it.
    virtual bool needsPixels() const { return true; }
    // True for a device that may hold a picture drawn smaller than its pixels at fewer
    // texels (PictureReduction): the window, whose memory is the player's. False where
    // frames are compared pixel for pixel (screenshots, render tests): those always get
    // every pixel.
    virtual bool fitsPicturesToDrawnSize() const { return false; }
    virtual void destroyTexture(TextureId texture) = 0;
    // Draws a bitmap over the top-left corner of a texture at least as large (the
    // caller knows its size), as redrawn texts reuse theirs: true when done, false when
    // this device cannot (the caller then makes a new texture). Draws of the texture
    // then take their source rect inside that corner.
    virtual bool updateTexture(TextureId, const Bitmap&) { return false; }

    virtual void beginFrame(Colour clear) = 0;
    // Draws `source` (texture pixels) into `dest`, rotated by `degrees` clockwise on
    // screen about `pivot` (pixels from dest's top-left), tinted and faded by `tint`.
    // A negative dest width or height mirrors the picture inside the rectangle of the
    // absolute size (before the rotation): that is how flips and negative scales draw.
    virtual void drawTexture(TextureId texture, PixelRect source, PixelRect dest, float degrees, Vector2 pivot,
                             Colour tint) = 0;
    virtual void fillRect(PixelRect dest, Colour colour) = 0;
    virtual void endFrame() = 0;

    // The last finished frame as a bitmap; false when the device keeps no pixels.
    virtual bool readPixels(Bitmap& out) = 0;

    // A 1x1 white texture of this device, made on first use: plain rectangles draw
    // with it so that they rotate like everything else.
    TextureId whiteTexture();
    // Textures handed back by their owners (texts that went away) wait here until the
    // renderer frees them on this device. An owner keeps the weak form, since the device
    // may go first (its textures then went with it).
    using RetiredTextures = std::vector<TextureId>;
    std::weak_ptr<RetiredTextures> retiredTextures() const { return retired_; }
    // Frees every texture handed back; the renderer calls it once per frame.
    void destroyRetiredTextures();

private:
    static uint64_t nextSerial() {
        static uint64_t next = 1;
        return next++;
    }
    uint64_t serial_;
    TextureId white_{};
    std::shared_ptr<RetiredTextures> retired_ = std::make_shared<RetiredTextures>();
};

} // namespace jp
