#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Bitmap.h"
#include "platform/RenderDevice.h"
#include "platform/Vector2.h"

namespace jp {

// A picture loaded from a PNG: its name is the file stem ("mask@4x"). Its world size is
// its pixel size over pixelsPerUnit, which is 100 for "@1x" and plain names and 100 x N
// for "@Nx", so every quality variant of a picture has the same world size.
// Shared between users through std::shared_ptr (Resources caches them).
class Sprite {
public:
    Sprite(std::string name, Bitmap pixels, float pixelsPerUnit, Vector2 pivot = {0.5f, 0.5f});

    const std::string& name() const { return name_; }
    int pixelWidth() const { return pixels_.width; }
    int pixelHeight() const { return pixels_.height; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // Size in world units.
    Vector2 size() const { return {pixels_.width / pixelsPerUnit_, pixels_.height / pixelsPerUnit_}; }
    // Normalised: (0, 0) bottom left, (1, 1) top right.
    Vector2 pivot() const { return pivot_; }
    const Bitmap& pixels() const { return pixels_; }

    // The texture of this sprite on `device`, uploaded on first use and kept for that
    // device (a later device gets its own upload).
    TextureId texture(RenderDevice& device) const;

    // pixelsPerUnit for a file stem: "coin@4x" gives 400, "coin" and "coin@1x" 100.
    static float pixelsPerUnitForName(const std::string& stem);

private:
    std::string name_;
    Bitmap pixels_;
    float pixelsPerUnit_;
    Vector2 pivot_;
    mutable uint64_t uploadedSerial_ = 0;
    mutable TextureId texture_{};
};

} // namespace jp
