/*
 * Fits the largest centred area of an allowed aspect into a window and maps window points into it.
 * The constructor settles size and offset once, and both mappings subtract that offset and flip y,
 * because window y grows downwards and game y upwards.
 */
#include "platform/drawing/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace jp {

Letterbox::Letterbox(int windowWidth, int windowHeight)
    : windowWidth_(std::max(windowWidth, 1)), windowHeight_(std::max(windowHeight, 1)) {
    const double aspect = static_cast<double>(windowWidth_) / windowHeight_;
    width_ = windowWidth_;
    height_ = windowHeight_;
    if (aspect < narrowestAspect) {
        height_ = static_cast<int>(std::lround(windowWidth_ / narrowestAspect));
    } else if (aspect > widestAspect) {
        // A 1000 x 1000 window has aspect 1, above 0.75, so the area becomes 750 x 1000 with 125
        // pixels of bar on either side.
        width_ = static_cast<int>(std::lround(windowHeight_ * widestAspect));
    }
    // Rounding must never push the area past the window it sits in.
    width_ = std::clamp(width_, 1, windowWidth_);
    height_ = std::clamp(height_, 1, windowHeight_);
    // Whole-number halves: an odd leftover pixel goes to the right or bottom bar.
    x_ = (windowWidth_ - width_) / 2;
    y_ = (windowHeight_ - height_) / 2;
}

std::optional<Vector2> Letterbox::toGameArea(float windowX, float windowY) const {
    const float gx = windowX - static_cast<float>(x_);
    const float gy = windowY - static_cast<float>(y_);
    if (gx < 0.0f || gy < 0.0f || gx >= static_cast<float>(width_) || gy >= static_cast<float>(height_)) {
        return std::nullopt;
    }
    return Vector2{gx, static_cast<float>(height_) - gy};
}

Vector2 Letterbox::toGameAreaClamped(float windowX, float windowY) const {
    const float gx = std::clamp(windowX - static_cast<float>(x_), 0.0f, static_cast<float>(width_));
    const float gy = std::clamp(windowY - static_cast<float>(y_), 0.0f, static_cast<float>(height_));
    return Vector2{gx, static_cast<float>(height_) - gy};
}

} // namespace jp
