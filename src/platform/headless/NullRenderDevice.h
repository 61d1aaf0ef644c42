#pragma once

#include <cstdint>
#include <unordered_map>

#include "platform/pictures/RenderDevice.h"
#include "platform/pictures/VisibleBounds.h"

namespace jp {

class FillMeter;

// A device that draws nothing, for headless runs: it hands out texture ids so that
// callers behave as with a real device, and keeps no pixels. When it counts what frames
// fill, it reads pictures' pixels and fills, as the window does, only the part of a
// picture that is not clear margin, and blends as the window does (all but opaque
// pictures drawn unfaded).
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
    TextureId createPictureTexture(const Bitmap& bitmap) override;
    bool needsPixels() const override { return fill_ != nullptr; }
    void destroyTexture(TextureId texture) override { visible_.erase(texture.value); }
    // Keeps the id, as a window keeps the texture.
    bool updateTexture(TextureId texture, const Bitmap&) override { return static_cast<bool>(texture); }
    // Counts what each frame fills into `meter` (null stops): the clear, then every draw.
    // Set it before the first upload, so that pictures come with their pixels.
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
    struct Kept {
        TexelRect visible; // the part not clear margin
        bool opaque;
    };
    std::unordered_map<uint32_t, Kept> visible_; // pictures, when counting
};

} // namespace jp
