/*
 * Hands out increasing texture ids and draws nothing. With a fill meter set, picture uploads
 * record the visible bounds and opacity of each picture, and later draws look these up to report
 * only the area that would be filled. Pictures uploaded while no meter is set leave no record, so
 * their draws count the whole destination.
 */
#include "platform/headless/NullRenderDevice.h"

#include <algorithm>
#include <cmath>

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

TextureId NullRenderDevice::createPictureTexture(const Bitmap& bitmap) {
    const TextureId texture = createTexture(bitmap);
    // The size check keeps the alpha scan inside the buffer; a bitmap with fewer bytes still gets
    // its id but no record.
    if (texture && fill_ && bitmap.rgba.size() >= static_cast<size_t>(bitmap.width) * bitmap.height * 4) {
        const size_t texels = static_cast<size_t>(bitmap.width) * static_cast<size_t>(bitmap.height);
        bool opaque = true;
        for (size_t i = 0; i < texels && opaque; ++i) opaque = bitmap.rgba[i * 4 + 3] == 255;
        visible_[texture.value] = {visibleBounds(bitmap), opaque};
    }
    return texture;
}

void NullRenderDevice::beginFrame(Colour) {
    if (!fill_) return;
    fill_->beginFrame(width_, height_);
    fill_->addClear();
}

void NullRenderDevice::drawTexture(TextureId texture, PixelRect source, PixelRect dest, float degrees, Vector2 pivot,
                                   Colour tint) {
    if (!fill_) return;
    const auto found = visible_.find(texture.value);
    // This also keeps a zero source size from reaching the divisions below.
    if (found == visible_.end() || !(source.w > 0.0f && source.h > 0.0f)) {
        fill_->addDraw(dest, degrees, pivot);
        return;
    }
    // Only the kept part of the source fills: the part of dest it maps to (from the far
    // side when mirrored), turned about the same point.
    const TexelRect& kept = found->second.visible;
    // As the window rounds the fade to its 255 steps.
    const bool blended = !found->second.opaque || std::lround(std::clamp(tint.a, 0.0f, 1.0f) * 255.0f) < 255;
    // With source x 0..100, kept 20..70 and dest.w 200, perX is 2, so left is 40 and the width
    // 100; mirrored, left is 60.
    const float x0 = std::max(source.x, static_cast<float>(kept.x));
    const float x1 = std::min(source.x + source.w, static_cast<float>(kept.x + kept.w));
    const float y0 = std::max(source.y, static_cast<float>(kept.y));
    const float y1 = std::min(source.y + source.h, static_cast<float>(kept.y + kept.h));
    if (x0 >= x1 || y0 >= y1) return;
    const float w = std::fabs(dest.w), h = std::fabs(dest.h);
    const float perX = w / source.w, perY = h / source.h;
    const float left = (dest.w < 0.0f ? source.x + source.w - x1 : x0 - source.x) * perX;
    const float top = (dest.h < 0.0f ? source.y + source.h - y1 : y0 - source.y) * perY;
    // The pivot counts from the rectangle's corner, so it moves back by what the corner moved
    // forward.
    fill_->addDraw({dest.x + left, dest.y + top, (x1 - x0) * perX, (y1 - y0) * perY}, degrees,
                   {pivot.x - left, pivot.y - top}, blended);
}

void NullRenderDevice::fillRect(PixelRect dest, Colour) {
    if (fill_) fill_->addDraw(dest, 0.0f, {0.0f, 0.0f});
}

void NullRenderDevice::endFrame() {
    if (fill_) fill_->endFrame();
}

} // namespace jp
