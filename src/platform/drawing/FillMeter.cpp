/*
 * Adds up the pixels each clear and draw covers, for the frame as a whole, for its blended part
 * and for the layer currently set, then converts the sums to screens. A frame runs from
 * beginFrame() through setLayer(), addClear() and addDraw() calls to endFrame(), which publishes
 * the figures. The two layer vectors grow together and share one index, which the current layer
 * uses for both.
 */
#include "platform/drawing/FillMeter.h"

#include <algorithm>
#include <cmath>

namespace jp {

namespace {

constexpr float degreesToRadians = 0.017453292f;

} // namespace

void FillMeter::beginFrame(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    screenPixels_ = static_cast<double>(width_) * static_cast<double>(height_);
    current_ = 0;
    blended_ = 0;
    // Layers stay known from frame to frame and only their pixels restart, so a layer not drawn
    // this time ends with a last frame of 0 and an unchanged total.
    std::fill(layerPixels_.begin(), layerPixels_.end(), 0.0);
    // Without this, draws made before the first setLayer() would count towards the layer the
    // previous frame ended on.
    setLayer({});
}

void FillMeter::setLayer(Layer layer) {
    for (size_t i = 0; i < layers_.size(); ++i) {
        if (layers_[i].layer == layer) {
            layer_ = i;
            return;
        }
    }
    layers_.push_back({layer, 0, 0});
    layerPixels_.push_back(0);
    layer_ = layers_.size() - 1;
}

void FillMeter::addClear() {
    current_ += screenPixels_;
    layerPixels_[layer_] += screenPixels_;
}

void FillMeter::addDraw(PixelRect dest, float degrees, Vector2 pivot, bool blended) {
    const float w = std::fabs(dest.w), h = std::fabs(dest.h);
    // Written as a negated test so that a NaN size is turned away too.
    if (!(w > 0.0f && h > 0.0f)) return;
    // The turned rectangle's bounding box, cut to the device; a turned picture is taken
    // to cover the cut part of its box in the share it covers of the whole box.
    const float c = std::cos(degrees * degreesToRadians), s = std::sin(degrees * degreesToRadians);
    const float px = dest.x + pivot.x, py = dest.y + pivot.y;
    float left = 0, right = 0, top = 0, bottom = 0;
    for (int corner = 0; corner < 4; ++corner) {
        // Bit 0 of the corner number picks the right edge and bit 1 the bottom one, measured from
        // the pivot because the turn is about it.
        const float dx = ((corner & 1) ? w : 0.0f) - pivot.x;
        const float dy = ((corner & 2) ? h : 0.0f) - pivot.y;
        const float x = px + dx * c - dy * s, y = py + dx * s + dy * c;
        left = corner == 0 ? x : std::min(left, x);
        right = corner == 0 ? x : std::max(right, x);
        top = corner == 0 ? y : std::min(top, y);
        bottom = corner == 0 ? y : std::max(bottom, y);
    }
    const double boxArea = static_cast<double>(right - left) * static_cast<double>(bottom - top);
    if (!(boxArea > 0.0)) return;
    const double cutW = std::min<double>(right, width_) - std::max<double>(left, 0.0);
    const double cutH = std::min<double>(bottom, height_) - std::max<double>(top, 0.0);
    if (!(cutW > 0.0 && cutH > 0.0)) return;
    // An unturned 100 x 50 picture with half its width off the device has a box of 5000 and a cut
    // of 2500, so 5000 * 0.5 = 2500 pixels count. A 100 x 100 square turned by 45 degrees and
    // wholly inside has a box of about 20000 but still counts 10000.
    const double pixels = static_cast<double>(w) * static_cast<double>(h) * (cutW * cutH / boxArea);
    current_ += pixels;
    if (blended) blended_ += pixels;
    layerPixels_[layer_] += pixels;
}

void FillMeter::endFrame() {
    lastFrame_ = current_ / screenPixels_;
    lastBlended_ = blended_ / screenPixels_;
    ++frames_;
    for (size_t i = 0; i < layers_.size(); ++i) {
        layers_[i].lastFrame = layerPixels_[i] / screenPixels_;
        layers_[i].total += layers_[i].lastFrame;
    }
}

std::string FillMeter::name(const Layer& layer) {
    switch (layer.kind) {
    case Kind::Clear: return "clear";
    case Kind::World: return "world sprites, order " + std::to_string(layer.order);
    case Kind::Particles: return "particles, order " + std::to_string(layer.order);
    case Kind::CanvasImages: return "canvas images";
    case Kind::CanvasTexts: return "canvas texts";
    }
    return "?";
}

} // namespace jp
