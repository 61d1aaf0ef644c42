/*
 * Keeps both dimensions at least 1 and numbers textures upwards from 1, while an empty bitmap gets
 * a default id instead.
 */
#include "platform/headless/NullRenderDevice.h"

#include <algorithm>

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

} // namespace jp
