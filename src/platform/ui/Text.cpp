#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/pictures/FontRasteriser.h"
#include "platform/pictures/TextBitmapPool.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/content/Translations.h"

namespace jp {

Text::~Text() {
    retireTexture();
    TextBitmapPool::give(std::move(bitmap_.rgba));
}

void Text::setText(std::string_view text) {
    source_.clear();
    if (text == text_) return;
    text_.assign(text);
    changed_ = true;
}

void Text::setSourceText(std::string_view english) {
    const Translations& translations = *translations_;
    const std::string_view shown = translations.tr(english);
    source_.assign(english);
    languageSeen_ = translations.generation();
    if (shown == text_) return;
    text_.assign(shown);
    changed_ = true;
}

void Text::followLanguage() {
    if (source_.empty() || languageSeen_ == translations_->generation()) return;
    const std::string english = std::move(source_);
    setSourceText(english);
}

void Text::followLanguage(Scene& scene) {
    for (Text* text : scene.registry().texts.items()) text->followLanguage();
}

void Text::setFontSize(int size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    changed_ = true;
}

void Text::takesFontSize(int size) {
    if (std::find(otherFontSizes_.begin(), otherFontSizes_.end(), size) != otherFontSizes_.end()) return;
    otherFontSizes_.push_back(size);
    // A text drawn already may not be rasterised again before it changes size.
    if (rasterisedPixelSize_ > 0 && !text_.empty()) prepareAt(size, rasterisedCanvasScale_);
}

void Text::makeRoomFor(std::string_view widest) { roomFor_.assign(widest); }

void Text::setFitWidth(float width) {
    if (width == fitWidth_) return;
    fitWidth_ = width;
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

namespace {

// How wide the letters reach where the text is drawn aligned `align` in its rect: from
// the bitmap's aligned edge to the far end of the ink (the whole ink when centred).
// 0 without ink.
int inkReach(const Bitmap& bitmap, HorizontalAlign align) {
    int first = bitmap.width, last = -1;
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            if (bitmap.pixel(x, y)[3] == 0) continue;
            first = std::min(first, x);
            last = std::max(last, x);
        }
    }
    if (last < first) return 0;
    if (align == HorizontalAlign::Left) return last + 1;
    if (align == HorizontalAlign::Right) return bitmap.width - first;
    return last - first + 1;
}

int pixelSizeOf(int fontSize, float canvasScale) {
    return static_cast<int>(std::lround(static_cast<float>(fontSize) * canvasScale));
}

} // namespace

void Text::rasteriseIfChanged(float canvasScale) {
    followLanguage();
    const int pixelSize = pixelSizeOf(fontSize_, canvasScale);
    if (!changed_ && pixelSize == rasterisedPixelSize_) return;
    changed_ = false;
    rasterisedPixelSize_ = pixelSize;
    rasterisedCanvasScale_ = canvasScale;
    bitmapUploaded_ = false;
    if (pixelSize < FontRasteriser::minPixelSize || text_.empty()) {
        bitmap_.width = bitmap_.height = 0;
        bitmap_.rgba.clear();
        return;
    }
    drawnPixelSize_ = rasteriseFitting(pixelSize, canvasScale, bitmap_);
    for (int size : otherFontSizes_) prepareAt(size, canvasScale);
}

int Text::rasteriseFitting(int pixelSize, float canvasScale, Bitmap& out) const {
    FontRasteriser& fonts = FontRasteriser::current();
    fonts.rasterise(text_, pixelSize, bold_, horizontalAlign_, out);
    // The English texts are the ones the boxes were drawn for, each as it stands.
    const float fit = translations_->language() == Translations::source ? 0.0f : fitWidth_ * canvasScale;
    // Letters narrow in proportion to their size: one smaller size fits, give or take
    // a pixel of rounding, which a second step takes off.
    if (fit <= 0.0f || static_cast<float>(out.width) <= fit) return pixelSize;
    for (int attempt = 0, ink = inkReach(out, horizontalAlign_); attempt < 2 && static_cast<float>(ink) > fit;
         ++attempt, ink = inkReach(out, horizontalAlign_)) {
        const int smaller = std::min(pixelSize - 1, static_cast<int>(std::floor(static_cast<float>(pixelSize) * fit /
                                                                              static_cast<float>(ink))));
        if (smaller < FontRasteriser::minPixelSize) break;
        pixelSize = smaller;
        fonts.rasterise(text_, pixelSize, bold_, horizontalAlign_, out);
    }
    return pixelSize;
}

int Text::drawnPixelSize(float canvasScale) const {
    const int pixelSize = pixelSizeOf(fontSize_, canvasScale);
    if (text_.empty() || pixelSize < FontRasteriser::minPixelSize) return pixelSize;
    Bitmap measured;
    return rasteriseFitting(pixelSize, canvasScale, measured);
}

void Text::prepareAt(int fontSize, float canvasScale) {
    const int pixelSize = pixelSizeOf(fontSize, canvasScale);
    if (pixelSize != rasterisedPixelSize_ && pixelSize >= FontRasteriser::minPixelSize) {
        FontRasteriser::current().prepare(text_, pixelSize, bold_);
    }
}

void Text::retireTexture() {
    if (texture_) {
        if (auto waiting = deviceRetired_.lock()) waiting->push_back(texture_);
    }
    texture_ = {};
}

TextureId Text::texture(RenderDevice& device, float canvasScale) {
    rasteriseIfChanged(canvasScale);
    const bool sameDevice = deviceSerial_ == device.serial();
    if (bitmapUploaded_ && sameDevice) return bitmap_.empty() ? TextureId{} : texture_;
    bitmapUploaded_ = true;
    if (!sameDevice) {
        retireTexture();
        deviceSerial_ = device.serial();
        deviceRetired_ = device.retiredTextures();
    }
    // Nothing to draw for now: the texture stays for the next text.
    if (bitmap_.empty()) return {};
    // New pixels go over the old texture when they fit in it and the device allows.
    if (texture_ && bitmap_.width <= textureWidth_ && bitmap_.height <= textureHeight_ &&
        device.updateTexture(texture_, bitmap_)) {
        return texture_;
    }
    if (texture_) device.destroyTexture(texture_);
    createTexture(device);
    return texture_;
}

void Text::createTexture(RenderDevice& device) {
    if (!roomFor_.empty() && roomFor_ != text_) {
        // The widest text first, into the bitmap's storage and a texture of its size;
        // then this text over it. Nothing of the widest one shows: the text is drawn
        // from the texture's corner at its own size.
        const int width = bitmap_.width, height = bitmap_.height;
        FontRasteriser& fonts = FontRasteriser::current();
        fonts.rasterise(roomFor_, drawnPixelSize_, bold_, horizontalAlign_, bitmap_);
        const int roomWidth = bitmap_.width, roomHeight = bitmap_.height;
        const bool roomy = roomWidth >= width && roomHeight >= height;
        const TextureId room = roomy ? device.createTexture(bitmap_) : TextureId{};
        fonts.rasterise(text_, drawnPixelSize_, bold_, horizontalAlign_, bitmap_);
        if (room && device.updateTexture(room, bitmap_)) {
            texture_ = room;
            textureWidth_ = roomWidth;
            textureHeight_ = roomHeight;
            return;
        }
        if (room) device.destroyTexture(room);
    }
    texture_ = device.createTexture(bitmap_);
    textureWidth_ = bitmap_.width;
    textureHeight_ = bitmap_.height;
}

void Text::onDetached() { sceneObject().scene().registry().texts.remove(*this); }

} // namespace jp
