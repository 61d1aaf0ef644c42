/*
 * Works out the rectangle a sprite covers, in its object's space and as an upright box in the
 * world. Values set on the renderer take precedence over the sprite's own; localBounds() builds on
 * them and bounds() scales, turns and moves its corners. While attached, the renderer is listed in
 * its scene's registry.
 */
#include "platform/drawing/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/pictures/Sprite.h"
#include "platform/scene/Transform.h"

namespace jp {

Vector2 SpriteRenderer::size() const {
    if (hasSize_) return size_;
    return sprite_ ? sprite_->size() : Vector2{};
}

void SpriteRenderer::setSize(Vector2 size) {
    size_ = {std::max(size.x, 0.0f), std::max(size.y, 0.0f)};
    // The flag marks a size as set, so a size of zero stays zero and does not fall back to the
    // sprite's.
    hasSize_ = true;
}

Vector2 SpriteRenderer::pivot() const {
    if (hasPivot_) return pivot_;
    return sprite_ ? sprite_->pivot() : Vector2{0.5f, 0.5f};
}

void SpriteRenderer::setPivot(Vector2 pivot) {
    pivot_ = pivot;
    hasPivot_ = true;
}

Bounds SpriteRenderer::localBounds() const {
    if (!sprite_) return {};
    const Vector2 s = size();
    const Vector2 p = pivot();
    float x0 = -p.x * s.x, x1 = (1.0f - p.x) * s.x;
    float y0 = -p.y * s.y, y1 = (1.0f - p.y) * s.y;
    // Swapping before negating keeps x0 the smaller: -1 to 3 becomes -3 to 1.
    if (flipX_) {
        std::swap(x0, x1);
        x0 = -x0;
        x1 = -x1;
    }
    if (flipY_) {
        std::swap(y0, y1);
        y0 = -y0;
        y1 = -y1;
    }
    return Bounds::fromMinMax({x0, y0, 0.0f}, {x1, y1, 0.0f});
}

Bounds SpriteRenderer::bounds() const {
    const Transform& t = transform();
    const Vector3 origin = t.position();
    if (!sprite_) return {origin, {}};
    const Bounds local = localBounds();
    const Vector3 scale = t.lossyScale();
    const float radians = t.rotation() * 0.017453292f;
    const float c = std::cos(radians), s = std::sin(radians);
    const Vector3 lo = local.min(), hi = local.max();
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    // Bit 0 picks the x side and bit 1 the y side. Taking extremes after the turn copes with
    // negative scales too; a 2 x 2 square turned 45 degrees gets a box about 2.83 wide.
    for (int corner = 0; corner < 4; ++corner) {
        const float lx = ((corner & 1) ? hi.x : lo.x) * scale.x;
        const float ly = ((corner & 2) ? hi.y : lo.y) * scale.y;
        const float wx = origin.x + lx * c - ly * s;
        const float wy = origin.y + lx * s + ly * c;
        minX = corner == 0 ? wx : std::min(minX, wx);
        maxX = corner == 0 ? wx : std::max(maxX, wx);
        minY = corner == 0 ? wy : std::min(minY, wy);
        maxY = corner == 0 ? wy : std::max(maxY, wy);
    }
    return Bounds::fromMinMax({minX, minY, origin.z}, {maxX, maxY, origin.z});
}

void SpriteRenderer::onAttached() { sceneObject().scene().registry().spriteRenderers.add(*this); }
void SpriteRenderer::onDetached() { sceneObject().scene().registry().spriteRenderers.remove(*this); }

} // namespace jp
