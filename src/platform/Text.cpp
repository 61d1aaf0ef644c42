/*
 * Turns a string into a bitmap and then a device texture, redoing each step only when its inputs
 * change. The setters raise changed_; texture() rasterises if that flag is up or the scaled pixel
 * size differs, then uploads if the bitmap is new or the device serial has changed. A texture with
 * no matching device at hand joins a process-wide list, which releaseRetiredTextures() works
 * through for the device it is given.
 */
#include "platform/Text.h"

#include <cmath>
#include <utility>
#include <vector>

#include "platform/FontRasteriser.h"

namespace jp {

namespace {

// Textures of texts that have gone, by the serial of their device: the device may
// be gone too, so they wait for the renderer to hand in a live one.
std::vector<std::pair<uint64_t, TextureId>>& retired() {
    static std::vector<std::pair<uint64_t, TextureId>> list;
    return list;
}

} // namespace

Text::~Text() { retireTexture(); }

void Text::setText(std::string_view text) {
    if (text == text_) return;
    text_.assign(text);
    changed_ = true;
}

void Text::setFontSize(int size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    changed_ = true;
}

void Text::setBold(bool bold) {
    if (bold == bold_) return;
    bold_ = bold;
    changed_ = true;
}

void Text::setAlignment(HorizontalAlign horizontal, VerticalAlign vertical) {
    // Across alignment lines up the lines inside the pixels; up-down only places them.
    if (horizontal != horizontalAlign_) changed_ = true;
    horizontalAlign_ = horizontal;
    verticalAlign_ = vertical;
}

void Text::rasteriseIfChanged(float canvasScale) {
    // The rounded size is what gets compared: font size 52 at scale 0.5 gives 26, and a scale
    // change that still rounds to 26 reuses the bitmap.
    const int pixelSize = static_cast<int>(std::lround(static_cast<float>(fontSize_) * canvasScale));
    if (!changed_ && pixelSize == rasterisedPixelSize_) return;
    changed_ = false;
    rasterisedPixelSize_ = pixelSize;
    bitmapUploaded_ = false;
    if (pixelSize < FontRasteriser::minPixelSize || text_.empty()) {
        bitmap_.width = bitmap_.height = 0;
        bitmap_.rgba.clear();
        return;
    }
    FontRasteriser::current().rasterise(text_, pixelSize, bold_, horizontalAlign_, bitmap_);
}

void Text::retireTexture() {
    if (texture_) retired().emplace_back(deviceSerial_, texture_);
    texture_ = {};
}

TextureId Text::texture(RenderDevice& device, float canvasScale) {
    rasteriseIfChanged(canvasScale);
    if (bitmapUploaded_ && deviceSerial_ == device.serial()) return texture_;
    // A texture of this same device can be destroyed at once. Otherwise it is retired under its
    // old serial, so this must come before deviceSerial_ is overwritten below.
    if (texture_ && deviceSerial_ == device.serial()) {
        device.destroyTexture(texture_);
        texture_ = {};
    } else {
        retireTexture();
    }
    deviceSerial_ = device.serial();
    // Set for an empty bitmap too, so later calls return the null handle early.
    bitmapUploaded_ = true;
    if (!bitmap_.empty()) texture_ = device.createTexture(bitmap_);
    return texture_;
}

void Text::releaseRetiredTextures(RenderDevice& device) {
    auto& list = retired();
    if (list.empty()) return;
    const uint64_t serial = device.serial();
    size_t kept = 0;
    for (const auto& entry : list) {
        if (entry.first == serial) {
            device.destroyTexture(entry.second);
        } else {
            // Packs the other devices' entries to the front; kept never passes the entry being
            // read.
            list[kept++] = entry;
        }
    }
    list.resize(kept);
}

} // namespace jp
