#pragma once

#include <optional>

#include "platform/base/Vector2.h"

namespace jp {

// Where the game area sits inside a window. The area keeps a portrait aspect
// (width / height) between narrowestAspect and widestAspect, as large as fits and
// centred; outside it the window shows black bars. Window coordinates are pixels with
// the origin at the top left; game-area coordinates are pixels with the origin at the
// bottom left, as Input reports touches.
class Letterbox {
public:
    static constexpr double narrowestAspect = 9.0 / 19.5;
    static constexpr double widestAspect = 3.0 / 4.0;

    // An empty area (a window not yet measured).
    Letterbox() = default;
    // Sizes below 1 count as 1, so the area is never empty.
    Letterbox(int windowWidth, int windowHeight);

    int windowWidth() const { return windowWidth_; }
    int windowHeight() const { return windowHeight_; }
    // The game area in window pixels: top-left corner and size.
    int x() const { return x_; }
    int y() const { return y_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // A window point in game-area pixels; nothing when it lies outside the area.
    std::optional<Vector2> toGameArea(float windowX, float windowY) const;
    // A window point in game-area pixels, moved onto the area's edge when outside, so
    // a finger dragged off the area still reports where it left.
    Vector2 toGameAreaClamped(float windowX, float windowY) const;

    bool operator==(const Letterbox&) const = default;

private:
    int windowWidth_ = 0;
    int windowHeight_ = 0;
    int x_ = 0;
    int y_ = 0;
    int width_ = 0;
    int height_ = 0;
};

} // namespace jp
