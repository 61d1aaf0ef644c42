/*
 * Turns a scene into one device frame: the world seen by the first active camera, then the
 * canvases over it. collect() gathers and sorts the drawable components into items_,
 * listPicturesToDecode() reads that list to find pictures worth decoding ahead, and drawFrame()
 * walks it again to draw, so the order of these steps matters. View maps world points to device
 * pixels, Placement holds one object's scale and turn, and drawQuad() joins the two for sprites.
 * World and interface share one picture decoder, which is finished after both have drawn.
 * prepareNextFrame() does the collecting and listing ahead of time and draws nothing.
 */
#include "platform/drawing/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/drawing/Camera.h"
#include "platform/base/Log.h"
#include "platform/drawing/FillMeter.h"
#include "platform/drawing/ParticleSystem.h"
#include "platform/pictures/RenderDevice.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/pictures/Sprite.h"
#include "platform/drawing/SpriteRenderer.h"
#include "platform/drawing/UiRenderer.h"

namespace jp {

namespace {

constexpr float degreesToRadians = 0.017453292f;

// Written so that NaN fails the comparison and gives 0, as negative values do; 1.7 gives 1.
float clamp01(float v) { return v > 0.0f ? std::min(v, 1.0f) : 0.0f; }
Colour clamped(Colour c) { return {clamp01(c.r), clamp01(c.g), clamp01(c.b), clamp01(c.a)}; }
Colour modulate(Colour a, Colour b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// World to device pixels (origin top left, y down) for one camera and device.
struct View {
    float eyeX, eyeY;
    // Device pixels per world unit at the device's height.
    float ppu;
    float halfWidth, halfHeight; // pixels
    Bounds world;

    View(const Camera& camera, const RenderDevice& device)
        : ppu(camera.pixelsPerUnit(device.height())), halfWidth(static_cast<float>(device.width()) * 0.5f),
          halfHeight(static_cast<float>(device.height()) * 0.5f),
          world(camera.viewBounds(device.width(), device.height())) {
        const Vector3 eye = camera.transform().position();
        eyeX = eye.x;
        eyeY = eye.y;
    }

    // With the eye at (0, 0), 100 pixels per unit and an 800 x 600 device, the world point (1, 2)
    // lands on (500, 100).
    Vector2 toPixels(float x, float y) const { return {(x - eyeX) * ppu + halfWidth, halfHeight - (y - eyeY) * ppu}; }
};

// One object's placement: local points are scaled (signs mirror), turned, then moved.
struct Placement {
    Vector2 originPixels;
    // The signs carry the renderer's flips as well as the transform's own mirroring.
    float scaleX, scaleY;
    float degrees; // counter-clockwise in the world
    float cosine, sine;

    Placement(const View& view, Vector3 origin, float worldDegrees, float sx, float sy)
        : originPixels(view.toPixels(origin.x, origin.y)), scaleX(sx), scaleY(sy), degrees(worldDegrees),
          cosine(std::cos(worldDegrees * degreesToRadians)), sine(std::sin(worldDegrees * degreesToRadians)) {}

    // A world point back into the object's unscaled space; false when a scale is zero.
    bool toLocal(Vector3 origin, float x, float y, Vector2& out) const {
        // A zero scale flattens the object to a line or point, so no inverse exists and the
        // division below would fail.
        if (scaleX == 0.0f || scaleY == 0.0f) return false;
        // Undoes the move, then the turn, then the scale. For an object turned 90 degrees with
        // scale (2, 1), a point 4 units above its origin comes back as (2, 0).
        const float dx = x - origin.x, dy = y - origin.y;
        out = {(dx * cosine + dy * sine) / scaleX, (-dx * sine + dy * cosine) / scaleY};
        return true;
    }
};

// Draws the local rectangle [x0, x1] x [y0, y1] (y up, before scale) with `source`.
void drawQuad(RenderDevice& device, TextureId texture, const View& view, const Placement& at, float x0, float x1,
              float y0, float y1, PixelRect source, Colour tint) {
    // A negative scale swaps the ends, so they are sorted again before a size is taken: -1 to 3 at
    // scale -2 gives 2 and -6, hence left -6 and right 2.
    const float ax = x0 * at.scaleX, bx = x1 * at.scaleX;
    const float ay = y0 * at.scaleY, by = y1 * at.scaleY;
    const float left = std::min(ax, bx), right = std::max(ax, bx);
    const float bottom = std::min(ay, by), top = std::max(ay, by);
    const float w = (right - left) * view.ppu, h = (top - bottom) * view.ppu;
    // The negated test turns away NaN sizes along with empty ones.
    if (!(w > 0.0f && h > 0.0f)) return;
    const PixelRect dest{at.originPixels.x + left * view.ppu, at.originPixels.y - top * view.ppu,
                         at.scaleX < 0.0f ? -w : w, at.scaleY < 0.0f ? -h : h};
    // The device turns clockwise on screen, the world counter-clockwise.
    device.drawTexture(texture, source, dest, -at.degrees, {-left * view.ppu, top * view.ppu}, tint);
}

// Whether drawSprite() draws anything of the renderer's picture.
bool shows(const View& view, const SpriteRenderer& renderer) {
    // listPicturesToDecode() asks the same question, so a picture is not decoded ahead for a
    // renderer that drawSprite() would skip.
    return clamped(renderer.colour()).a > 0.0f && renderer.bounds().intersects2D(view.world);
}

// The size in device pixels at which drawSprite() draws the renderer's whole picture
// (the renderer's size, or one tile when tiled), its transform's scale being `scale`.
Vector2 pictureDrawnSize(const View& view, const SpriteRenderer& renderer, const Vector3& scale) {
    // The renderer must have a sprite. A Simple picture of size (2, 1) at scale (-3, 1) and 100
    // pixels per unit is drawn at 600 x 100; a tiled one is measured by the sprite's own size,
    // however long the strip.
    const Vector2 picture =
        renderer.drawMode() == SpriteRenderer::DrawMode::Simple ? renderer.size() : renderer.sprite()->size();
    return {std::fabs(picture.x * scale.x) * view.ppu, std::fabs(picture.y * scale.y) * view.ppu};
}

// Needs a renderer with a sprite, which collect() ensures. Places the rectangle around the pivot,
// obtains a texture suited to the drawn size, then draws one quad, or one for each tile in view.
void drawSprite(RenderDevice& device, const View& view, const SpriteRenderer& renderer, PictureDecoder& pictures) {
    const Sprite& sprite = *renderer.sprite();
    const Colour tint = clamped(renderer.colour());
    if (!shows(view, renderer)) return;

    const Transform& t = renderer.transform();
    const Vector3 origin = t.position();
    const Vector3 scale = t.lossyScale();
    // A flip negates the scale, so a flip on an object already mirrored by a negative scale
    // cancels out.
    const Placement at(view, origin, t.rotation(), renderer.flipX() ? -scale.x : scale.x,
                       renderer.flipY() ? -scale.y : scale.y);
    const Vector2 size = renderer.size();
    const Vector2 pivot = renderer.pivot();
    // Puts the pivot at local zero: a size of 4 with pivot 0.25 spans -1 to 3.
    const float x0 = -pivot.x * size.x, x1 = x0 + size.x;
    const float y0 = -pivot.y * size.y, y1 = y0 + size.y;
    pictures.deliver(sprite, device);
    // The same figure is used when the decode request is made, so both choose a texel size from
    // equal input.
    const Vector2 drawn = pictureDrawnSize(view, renderer, scale);
    const TextureId texture = sprite.texture(device, drawn.x, drawn.y);
    if (!texture) return;
    // Source rectangles are in texels: a picture 512 pixels wide with a texel size of 2 has a pw
    // of 256.
    const float texel = static_cast<float>(sprite.texelSize());
    const float pw = static_cast<float>(sprite.pixelWidth()) / texel;
    const float ph = static_cast<float>(sprite.pixelHeight()) / texel;

    if (renderer.drawMode() == SpriteRenderer::DrawMode::Simple) {
        drawQuad(device, texture, view, at, x0, x1, y0, y1, {0, 0, pw, ph}, tint);
        return;
    }

    // Tiled: only the tiles the camera can see, so that a strip grown far past the
    // screen costs no more than one that fits it.
    const Vector2 tile = sprite.size();
    if (!(tile.x > 0.0f && tile.y > 0.0f)) return;
    float vx0 = 0, vx1 = 0, vy0 = 0, vy1 = 0;
    const Vector3 lo = view.world.min(), hi = view.world.max();
    // Takes the view's four corners into the object's space and boxes them. For a turned object
    // that box is larger than the true view, so a few unseen tiles may be drawn but no visible one
    // is lost.
    for (int corner = 0; corner < 4; ++corner) {
        Vector2 local;
        if (!at.toLocal(origin, (corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, local)) return;
        vx0 = corner == 0 ? local.x : std::min(vx0, local.x);
        vx1 = corner == 0 ? local.x : std::max(vx1, local.x);
        vy0 = corner == 0 ? local.y : std::min(vy0, local.y);
        vy1 = corner == 0 ? local.y : std::max(vy1, local.y);
    }
    const float sx0 = std::max(x0, vx0), sx1 = std::min(x1, vx1);
    const float sy0 = std::max(y0, vy0), sy1 = std::min(y1, vy1);
    if (!(sx0 < sx1 && sy0 < sy1)) return;
    // The tile that holds the pivot has its own pivot on it.
    const float gridX = -pivot.x * tile.x, gridY = -pivot.y * tile.y;
    // Tiles are numbered from the one holding the pivot, with the end exclusive. For a strip of 5
    // in full view, tiles 2 wide and pivot 0.5, gridX is -1 and the strip spans -2.5 to 2.5, so
    // firstX is -1 and endX is 2: three tiles, the outer two cut.
    const int firstX = static_cast<int>(std::floor((sx0 - gridX) / tile.x));
    const int endX = static_cast<int>(std::ceil((sx1 - gridX) / tile.x));
    const int firstY = static_cast<int>(std::floor((sy0 - gridY) / tile.y));
    const int endY = static_cast<int>(std::ceil((sy1 - gridY) / tile.y));
    for (int ky = firstY; ky < endY; ++ky) {
        const float ty0 = gridY + static_cast<float>(ky) * tile.y;
        // Cuts against the strip's own edge, not the view's: a tile partly off screen is still
        // drawn whole.
        const float cy0 = std::max(ty0, y0), cy1 = std::min(ty0 + tile.y, y1);
        if (!(cy0 < cy1)) continue;
        // Texture rows run top down, the world's y up.
        const float srcTop = (1.0f - (cy1 - ty0) / tile.y) * ph;
        // For a tile 2 units high that keeps its lower 1.5, the source starts a quarter of the way
        // down and covers the other three quarters.
        const float srcHeight = (cy1 - cy0) / tile.y * ph;
        for (int kx = firstX; kx < endX; ++kx) {
            const float tx0 = gridX + static_cast<float>(kx) * tile.x;
            const float cx0 = std::max(tx0, x0), cx1 = std::min(tx0 + tile.x, x1);
            if (!(cx0 < cx1)) continue;
            const PixelRect source{(cx0 - tx0) / tile.x * pw, srcTop, (cx1 - cx0) / tile.x * pw, srcHeight};
            drawQuad(device, texture, view, at, cx0, cx1, cy0, cy1, source, tint);
        }
    }
}

// Draws upright squares or pictures: the object's rotation moves the particles around it but does
// not turn them. Without a sprite they are plain rectangles; with a sprite that yields no texture
// nothing is drawn.
void drawParticles(RenderDevice& device, const View& view, const ParticleSystem& system) {
    const Transform& t = system.transform();
    const Vector3 origin = t.position();
    // World-space particles already hold their final positions, so the object's scale must not
    // touch them.
    const Vector3 scale = system.worldSpace() ? Vector3{1, 1, 1} : t.lossyScale();
    const float radians = t.rotation() * degreesToRadians;
    const float c = std::cos(radians), s = std::sin(radians);
    const Sprite* sprite = system.sprite().get();
    const TextureId texture = sprite ? sprite->texture(device) : TextureId{};
    if (sprite && !texture) return;
    // A particle's size is its height, and the width follows the picture: 64 x 32 pixels gives 2,
    // so a size of 0.5 is drawn 1 wide. The height test avoids a division by zero.
    const float aspect = sprite && sprite->pixelHeight() > 0
                             ? static_cast<float>(sprite->pixelWidth()) / static_cast<float>(sprite->pixelHeight())
                             : 1.0f;
    const Vector3 lo = view.world.min(), hi = view.world.max();

    for (int i = 0; i < system.particleCount(); ++i) {
        const ParticleSystem::Particle& p = system.particle(i);
        float x = p.position.x, y = p.position.y;
        if (!system.worldSpace()) {
            const float lx = x * scale.x, ly = y * scale.y;
            x = origin.x + lx * c - ly * s;
            y = origin.y + lx * s + ly * c;
        }
        const float h = p.size * std::fabs(scale.y);
        const float w = p.size * aspect * std::fabs(scale.x);
        // The margin is the full width and height although the particle reaches half of each from
        // its centre, so nothing visible is dropped.
        if (x + w < lo.x || x - w > hi.x || y + h < lo.y || y - h > hi.y) continue;
        // A particle without a positive lifetime counts as at its end, which also avoids dividing
        // by zero.
        const float life = p.lifetime > 0.0f ? clamp01(p.age / p.lifetime) : 1.0f;
        // Runs from white, which leaves the particle's colour alone, to the end colour. With an
        // end alpha of 0, a particle at age 1 of 4 is multiplied by 0.75.
        const Colour fade = Colour::white() + (system.endColour() - Colour::white()) * life;
        const Colour tint = clamped(modulate(p.colour, fade));
        if (tint.a <= 0.0f) continue;
        const Vector2 centre = view.toPixels(x, y);
        const PixelRect dest{centre.x - w * 0.5f * view.ppu, centre.y - h * 0.5f * view.ppu, w * view.ppu,
                             h * view.ppu};
        if (texture) {
            const PixelRect source{0, 0, static_cast<float>(sprite->pixelWidth()),
                                   static_cast<float>(sprite->pixelHeight())};
            device.drawTexture(texture, source, dest, 0.0f, {dest.w * 0.5f, dest.h * 0.5f}, tint);
        } else {
            device.fillRect(dest, tint);
        }
    }
}

// Where the item's component sits among its object's: the order within one object.
size_t indexOnObject(const SceneRenderer::DrawItem& item) {
    // Compared as Component pointers, the type the object's list is searched by.
    const Component* drawn = item.sprite ? static_cast<const Component*>(item.sprite) : item.particles;
    const auto& all = drawn->sceneObject().components();
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i].get() == drawn) return i;
    }
    return all.size();
}

// Depth for ordering; NaN (a broken position) sorts as 0 so the order stays strict.
float depthOf(const SceneObject& object) {
    const float z = object.transform().position().z;
    return std::isnan(z) ? 0.0f : z;
}

} // namespace

// Rebuilds items_ from nothing. The entries borrow their components, so the list holds good only
// while the scene stays unchanged.
void SceneRenderer::collect(SceneRegistry& registry) {
    items_.clear();
    for (const SpriteRenderer* renderer : registry.spriteRenderers.items()) {
        // drawSprite() and pictureDrawnSize() dereference the sprite unchecked and rely on this
        // test.
        if (!renderer->sprite() || !renderer->isActiveAndEnabled()) continue;
        const SceneObject& object = renderer->sceneObject();
        items_.push_back({renderer->sortingOrder(), depthOf(object), registry.sceneOrder(object), renderer, nullptr});
    }
    for (const ParticleSystem* system : registry.particleSystems.items()) {
        if (system->particleCount() == 0 || !system->isActiveAndEnabled()) continue;
        const SceneObject& object = system->sceneObject();
        items_.push_back({system->sortingOrder(), depthOf(object), registry.sceneOrder(object), nullptr, system});
    }
    // std::sort does not keep equal elements in place, so ties are followed down to the
    // component's index; otherwise overlapping items could swap between frames. At equal order, z
    // 5 is drawn before z 2.
    std::sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;
        if (a.objectOrder != b.objectOrder) return a.objectOrder < b.objectOrder;
        return indexOnObject(a) < indexOnObject(b);
    });
}

void SceneRenderer::listPicturesToDecode(Scene& scene, const Camera* camera, const RenderDevice& device) {
    toDecode_.clear();
    // Without a camera the callers skip collect(), so items_ may still hold an earlier frame's
    // entries and must not be read.
    if (camera) {
        const View view(*camera, device);
        for (const DrawItem& item : items_) {
            const Sprite* sprite = item.sprite ? item.sprite->sprite().get() : nullptr;
            if (sprite && sprite->needsDecodingFor(device) && shows(view, *item.sprite)) {
                const Vector2 drawn = pictureDrawnSize(view, *item.sprite, item.sprite->transform().lossyScale());
                PictureDecoder::request(toDecode_, sprite, sprite->texelSizeFor(device, drawn.x, drawn.y));
            }
        }
    }
    ui_.collectPictures(scene, device, toDecode_);
}

void SceneRenderer::prepareNextFrame(Scene& scene, const RenderDevice& device) {
    const Camera* camera = Camera::firstActiveIn(scene);
    if (camera) collect(scene.registry());
    listPicturesToDecode(scene, camera, device);
    // Passing the list's full length lets the decoding of all its pictures start together.
    pictures_.start(toDecode_, toDecode_.size());
    ui_.rasteriseTexts(scene, device);
}

void SceneRenderer::drawFrame(Scene& scene, RenderDevice& device) {
    const Camera* camera = Camera::firstActiveIn(scene);
    device.beginFrame(camera ? camera->backgroundColour() : Colour::black());
    // Collected afresh even after prepareNextFrame(), so drawing does not depend on that call
    // having been made.
    if (camera) collect(scene.registry());
    listPicturesToDecode(scene, camera, device);
    // A single picture decodes as fast on the drawing thread as waiting for a worker.
    // Pictures started by prepareNextFrame() are on their way: this start is left out.
    if (toDecode_.size() >= 2) pictures_.start(toDecode_);
    if (camera) {
        const View view(*camera, device);
        for (const DrawItem& item : items_) {
            // The layer is named before the item draws, so that what it fills is counted under it.
            if (fill_) fill_->setLayer({item.sprite ? FillMeter::Kind::World : FillMeter::Kind::Particles, item.order});
            if (item.sprite) {
                drawSprite(device, view, *item.sprite, pictures_);
            } else {
                drawParticles(device, view, *item.particles);
            }
        }
    } else if (!saidNoCamera_) {
        // Set once and not reset here, so the message does not repeat on each frame without a
        // camera.
        saidNoCamera_ = true;
        Log::info("SceneRenderer: no active camera in scene " + scene.name() + "; the world is not drawn");
    }
    ui_.draw(scene, device, &pictures_, fill_);
    // Must follow the interface, which takes its pictures from the same decoder.
    pictures_.finish();
    device.endFrame();
}

} // namespace jp
