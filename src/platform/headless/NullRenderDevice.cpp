#include "platform/headless/NullRenderDevice.h"

#include <algorithm>

#include "platform/drawing/FillMeter.h"

namespace jp {

NullRenderDevice::NullRenderDevice(int width, int height) { setSize(width, height); }

void NullRenderDevice::setSize(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

TextureId NullRenderDevice::createTexture(const Bitmap& bitmap) {
    if (bitmap.empty()) return {};
    return TextureId{nextTexture_++};
}

void NullRenderDevice::beginFrame(Colour) {
    if (!fill_) return;
    fill_->beginFrame(width_, height_);
    fill_->addClear();
}

void NullRenderDevice::drawTexture(TextureId, PixelRect, PixelRect dest, float degrees, Vector2 pivot, Colour) {
    if (fill_) fill_->addDraw(dest, degrees, pivot);
}

void NullRenderDevice::fillRect(PixelRect dest, Colour) {
    if (fill_) fill_->addDraw(dest, 0.0f, {0.0f, 0.0f});
}

void NullRenderDevice::endFrame() {
    if (fill_) fill_->endFrame();
}

} // namespace jp
