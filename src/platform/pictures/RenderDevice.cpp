/*
 * Makes the white texture on demand and frees the textures handed back.
 */
#include "platform/pictures/RenderDevice.h"

namespace jp {

TextureId RenderDevice::whiteTexture() {
    // A failed upload leaves the id empty, so the next call tries again.
    if (white_) return white_;
    Bitmap white;
    white.width = white.height = 1;
    white.rgba = {255, 255, 255, 255};
    white_ = createTexture(white);
    return white_;
}

void RenderDevice::destroyRetiredTextures() {
    for (const TextureId texture : *retired_) destroyTexture(texture);
    retired_->clear();
}

} // namespace jp
