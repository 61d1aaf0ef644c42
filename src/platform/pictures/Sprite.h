#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/pictures/Bitmap.h"
#include "platform/pictures/RenderDevice.h"
#include "platform/base/Vector2.h"

namespace jp {

// A picture loaded from a PNG: its name is the file stem ("mask@4x"). Its world size is
// its pixel size over pixelsPerUnit, which is 100 for "@1x" and plain names and 100 x N
// for "@Nx", so every quality variant of a picture has the same world size.
// Shared between users through std::shared_ptr (Resources caches them).
//
// A picture from a file is decoded only when its pixels are first needed (an upload to
// a device that draws, or pixels()), and an upload hands them to the device, which
// keeps its own copy: they are freed then and decoded again should another device or
// a caller need them. A picture made from a bitmap keeps it.
class Sprite {
public:
    Sprite(std::string name, Bitmap pixels, float pixelsPerUnit, Vector2 pivot = {0.5f, 0.5f});
    // The PNG `file`, whose header says it is width x height pixels.
    Sprite(std::string name, std::filesystem::path file, int width, int height, float pixelsPerUnit);

    const std::string& name() const { return name_; }
    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // Size in world units.
    Vector2 size() const { return {width_ / pixelsPerUnit_, height_ / pixelsPerUnit_}; }
    // Normalised: (0, 0) bottom left, (1, 1) top right.
    Vector2 pivot() const { return pivot_; }
    // Decodes a picture from a file if it is not in memory; empty (and said once in the
    // log) when the file cannot be decoded any more. Transient: an upload may free it.
    const Bitmap& pixels() const;
    // Whether the decoded pixels are in memory now.
    bool pixelsInMemory() const { return !pixels_.rgba.empty(); }
    // The PNG file the pixels come from; empty for a picture made from a bitmap.
    const std::filesystem::path& file() const { return file_; }
    // Whether its next upload to `device` would decode the file: not yet on that device,
    // which draws pixels, and neither in memory (at any detail) nor known to be
    // undecodable.
    bool needsDecodingFor(const RenderDevice& device) const;
    // Pixels another thread decoded from file() (PictureDecoder), reduced by `texelSize`
    // (PictureReduction) when it is more than 1. Every pixel is kept as pixels() would
    // keep it; a reduction is kept for the next texture() that may use that detail
    // (one that needs more decodes the file again). Ignored unless they are the size the
    // file's header gave, divided by texelSize.
    void adoptPixels(Bitmap&& decoded, int texelSize = 1) const;

    // The texture of this sprite on `device`, with every pixel, uploaded on first use
    // and kept for that device (a later device gets its own upload).
    TextureId texture(RenderDevice& device) const { return texture(device, 0.0f, 0.0f); }
    // The same for drawing the whole picture at drawnWidth x drawnHeight device pixels:
    // a device that fitsPicturesToDrawnSize() may get it reduced (PictureReduction), and
    // again with more detail when it is drawn larger than that allows (the old texture
    // is then destroyed), never with less. Sizes that are not positive ask for every
    // pixel. Source rectangles on the texture are in texels: divide by texelSize().
    TextureId texture(RenderDevice& device, float drawnWidth, float drawnHeight) const;
    // Picture pixels per texel, along each side, of the texture last made: 1, 2 or 4.
    int texelSize() const { return texelSize_; }
    // The texel size texture() gives for drawing the picture at drawnWidth x drawnHeight
    // device pixels on `device`: 1 unless the device fitsPicturesToDrawnSize().
    int texelSizeFor(const RenderDevice& device, float drawnWidth, float drawnHeight) const;

    // pixelsPerUnit for a file stem: "coin@4x" gives 400, "coin" and "coin@1x" 100.
    static float pixelsPerUnitForName(const std::string& stem);

private:
    std::string name_;
    std::filesystem::path file_; // empty: the pixels were given and are kept
    int width_;
    int height_;
    mutable Bitmap pixels_;
    mutable Bitmap reduced_; // adopted already reduced, by reducedTexel_
    mutable int reducedTexel_ = 1;
    mutable bool undecodable_ = false;
    float pixelsPerUnit_;
    Vector2 pivot_;
    mutable uint64_t uploadedSerial_ = 0;
    mutable TextureId texture_{};
    mutable int texelSize_ = 1;
};

} // namespace jp
