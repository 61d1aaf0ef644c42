#pragma once

#include <memory>
#include <utility>

#include "platform/base/Bounds.h"
#include "platform/base/ColourTarget.h"
#include "platform/scene/Component.h"
#include "platform/base/Vector2.h"

namespace jp {

class Sprite;

// Draws a sprite in the world, placed by its object's world position, rotation and
// scale (a negative scale mirrors it). The world pass draws renderers by sortingOrder,
// then farther z first, then scene order.
// - Simple: the sprite stretched over size(). Tiled: the sprite repeated at its own
//   size across size(), the tile holding the pivot aligned on it; edge tiles are cut.
// - The pivot is the point of the drawn rectangle that sits on the object's position.
// - flipX / flipY mirror the drawing about the object's position, like a negative scale.
class SpriteRenderer : public Component, public ColourTarget {
public:
    enum class DrawMode { Simple, Tiled };

    // Shared with Resources' cache; nullptr draws nothing.
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }

    // Tint multiplied into the sprite's pixels; alpha fades it.
    Colour colour() const override { return colour_; }
    void setColour(Colour colour) override { colour_ = colour; }

    DrawMode drawMode() const { return drawMode_; }
    void setDrawMode(DrawMode mode) { drawMode_ = mode; }

    // The drawn size in world units before the object's scale: the size set, else the
    // sprite's own (zero without a sprite).
    Vector2 size() const;
    // Negative components count as zero.
    void setSize(Vector2 size);
    // Back to the sprite's own size.
    void resetSize() { hasSize_ = false; }

    // Normalised, (0, 0) bottom left: the one set, else the sprite's, else the centre.
    Vector2 pivot() const;
    void setPivot(Vector2 pivot);
    void resetPivot() { hasPivot_ = false; }

    bool flipX() const { return flipX_; }
    void setFlipX(bool flip) { flipX_ = flip; }
    bool flipY() const { return flipY_; }
    void setFlipY(bool flip) { flipY_ = flip; }

    // Larger draws later, over smaller.
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }

    // The drawn rectangle in the object's own space (flips applied, before the object's
    // scale, rotation and position); zero-sized at the origin without a sprite.
    Bounds localBounds() const;
    // The world-space box around what is drawn, whether or not the renderer is
    // enabled; zero-sized at the object's position without a sprite.
    Bounds bounds() const;

private:
    // Joins and leaves the scene's registry.
    void onAttached() override;
    void onDetached() override;
    std::shared_ptr<Sprite> sprite_;
    Colour colour_ = Colour::white();
    DrawMode drawMode_ = DrawMode::Simple;
    Vector2 size_{};
    bool hasSize_ = false;
    Vector2 pivot_{0.5f, 0.5f};
    bool hasPivot_ = false;
    bool flipX_ = false;
    bool flipY_ = false;
    int sortingOrder_ = 0;
};

} // namespace jp
