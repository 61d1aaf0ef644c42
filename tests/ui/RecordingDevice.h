#pragma once

#include <vector>

#include "platform/pictures/Bitmap.h"
#include "platform/pictures/RenderDevice.h"

namespace jp::test {

// Remembers what it is asked to draw; keeps no pixels.
class RecordingDevice : public RenderDevice {
public:
    struct Draw {
        TextureId texture;
        PixelRect source;
        PixelRect dest;
        float degrees;
        Colour tint;
        bool filled; // fillRect rather than drawTexture
    };

    RecordingDevice(int width = 1080, int height = 1920) : width_(width), height_(height) {}

    int width() const override { return width_; }
    int height() const override { return height_; }
    TextureId createTexture(const Bitmap& bitmap) override {
        uploads.push_back(bitmap);
        return TextureId{static_cast<uint32_t>(uploads.size())};
    }
    bool fitsPicturesToDrawnSize() const override { return fitsPictures; }
    void destroyTexture(TextureId texture) override { destroyed.push_back(texture); }
    bool updateTexture(TextureId texture, const Bitmap& bitmap) override {
        if (!updatable) return false;
        updates.push_back({texture, bitmap});
        return true;
    }
    void beginFrame(Colour) override { draws.clear(); }
    void drawTexture(TextureId texture, PixelRect source, PixelRect dest, float degrees, Vector2, Colour tint) override {
        draws.push_back({texture, source, dest, degrees, tint, false});
    }
    void fillRect(PixelRect dest, Colour colour) override { draws.push_back({{}, {}, dest, 0, colour, true}); }
    void endFrame() override {}
    bool readPixels(Bitmap&) override { return false; }

    bool fitsPictures = false; // as a window does (RenderDevice::fitsPicturesToDrawnSize)
    std::vector<Bitmap> uploads; // uploads[id - 1] is texture id
    std::vector<TextureId> destroyed;
    // Whether it draws over textures (else texts make new ones), and what it drew.
    bool updatable = false;
    struct Update {
        TextureId texture;
        Bitmap bitmap;
    };
    std::vector<Update> updates;
    std::vector<Draw> draws;

private:
    int width_, height_;
};

} // namespace jp::test
