#pragma once

#include <cstdint>

#include "platform/pictures/RenderDevice.h"

namespace jp {

class FillMeter;

// A device that draws nothing, for headless runs: it hands out texture ids so that
// callers behave as with a real device, and keeps no pixels.
class NullRenderDevice : public RenderDevice {
public:
    // Sizes below 1 count as 1.
    NullRenderDevice(int width = 1080, int height = 1920);

    void setSize(int width, int height);
    int width() const override { return width_; }
    int height() const override { return height_; }
    // A fresh id for any bitmap of a size; an empty one gets none, as on SDL. Only the
    // size is read.
    TextureId createTexture(const Bitmap& bitmap) override;
    bool needsPixels() const override { return false; }
    void destroyTexture(TextureId) override {}
    // Keeps the id, as a window keeps the texture.
    bool updateTexture(TextureId texture, const Bitmap&) override { return static_cast<bool>(texture); }
    // Counts what each frame fills into `meter` (null stops): the clear, then every draw.
    void countFillInto(FillMeter* meter) { fill_ = meter; }
    void beginFrame(Colour) override;
    void drawTexture(TextureId, PixelRect, PixelRect dest, float degrees, Vector2 pivot, Colour) override;
    void fillRect(PixelRect dest, Colour) override;
    void endFrame() override;
    bool readPixels(Bitmap&) override { return false; }

private:
    int width_ = 1;
    int height_ = 1;
    uint32_t nextTexture_ = 1;
    FillMeter* fill_ = nullptr;
};

} // namespace jp
