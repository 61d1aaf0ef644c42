/*
 * Draws a scene's canvases, and can prepare their pictures and texts beforehand. Each public
 * operation follows the same path: beginPass() gathers the canvases, widgets are added to the
 * shared pass_, and its run() hands each laid-out widget to a callback with its rectangle and
 * screen transform. In draw() the callback passes it to a Painter, which turns images and texts
 * into textured pieces. The preparing passes repeat the Painter's tests and size reckoning, so a
 * change to what is drawn or how large has to be made in both places.
 */
#include "platform/drawing/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/drawing/FillMeter.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/pictures/PictureDecoder.h"
#include "platform/pictures/RenderDevice.h"
#include "platform/scene/Scene.h"
#include "platform/pictures/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFill.h"
#include "platform/ui/UiWidgetPass.h"

namespace jp {

namespace {

// Radial fills are cut into bands about this many screen pixels high, within limits.
constexpr float radialBandPixels = 2.0f;
constexpr int minRadialBands = 8;
constexpr int maxRadialBands = 256;

float clamp01(float v) { return v > 0.0f ? std::min(v, 1.0f) : 0.0f; }
Colour clamped(Colour c) { return {clamp01(c.r), clamp01(c.g), clamp01(c.b), clamp01(c.a)}; }

// The largest rect of that aspect (width / height) inside `rect`, centred.
UiRect fitted(const UiRect& rect, float aspect) {
    // An aspect that is zero, negative or NaN leaves the rectangle as it is.
    if (!(aspect > 0.0f)) return rect;
    // The rectangle is wider than the picture, so height is the limit: 200 x 100 with aspect 1
    // gives 100 x 100, moved 50 to the right. Callers have already turned away empty rectangles,
    // which keeps rect.h from being zero here.
    if (rect.w / rect.h > aspect) {
        const float w = rect.h * aspect;
        return {rect.x + (rect.w - w) * 0.5f, rect.y, w, rect.h};
    }
    const float h = rect.w / aspect;
    return {rect.x, rect.y + (rect.h - h) * 0.5f, rect.w, h};
}

// Where an image laid out in `rect` draws its picture: the part of `rect` it covers
// (all of it, or the largest part of the picture's aspect when the image keeps that),
// and that part's size in device pixels.
struct PictureSpan {
    UiRect area;
    float drawnWidth;
    float drawnHeight;
};

// Used both for requesting a decode and for drawing, so the two agree on the size. The sprite's
// pixel height must not be zero; both callers check it first.
PictureSpan pictureSpan(const Image& image, const Sprite& sprite, const UiRect& rect, const UiAffine& toScreen) {
    const UiRect area = image.preserveAspect() ? fitted(rect, static_cast<float>(sprite.pixelWidth()) /
                                                                  static_cast<float>(sprite.pixelHeight()))
                                               : rect;
    return {area, std::fabs(area.w * toScreen.scaleX()), std::fabs(area.h * toScreen.scaleY())};
}

// Lives for one draw() call. It borrows the device, the decoder and the renderer's piece list, and
// reads the device's size once, so that size must hold until the pass ends.
class Painter {
public:
    Painter(RenderDevice& device, std::vector<UiRect>& pieces, PictureDecoder* pictures)
        : device_(device), pieces_(pieces), pictures_(pictures), height_(static_cast<float>(device.height())),
          canvasScale_(Canvas::scaleFor(device.width(), device.height())) {}

    // These tags go into the pass with each widget and come back to the callback, where they
    // decide which type the widget is cast to. Adding a widget under the wrong one would make that
    // cast invalid.
    static constexpr int imageKind = 0;
    static constexpr int textKind = 1;

    // One widget the pass laid out: an Image (imageKind) or a Text (textKind).
    void drawWidget(Component& widget, int kind, const UiRect& rect, const UiAffine& toScreen) {
        if (kind == imageKind) drawImage(static_cast<Image&>(widget), rect, toScreen);
        else drawText(static_cast<Text&>(widget), rect, toScreen);
    }

private:
    // Draws `local` (a rect of the widget's space) with `source` pixels of `texture`;
    // `solid` draws an unrotated plain rectangle when the device has no texture.
    void drawPiece(TextureId texture, PixelRect source, const UiRect& local, const UiAffine& toScreen, Colour tint,
                   bool solid) {
        const float w = local.w * toScreen.scaleX();
        const float h = local.h * toScreen.scaleY();
        // Drops empty pieces, and NaN sizes as well.
        if (!(w > 0.0f && h > 0.0f)) return;
        const Vector2 centre = toScreen.apply(local.centre());
        // The device's origin is at the top left and it turns clockwise; a negative
        // width asks it to mirror the picture inside the same rectangle.
        const bool mirrored = toScreen.determinant() < 0.0f;
        // The screen space of toScreen has y up from the bottom. On a device 600 high, a piece 40
        // high centred at y 100 gets a top of 600 - 100 - 20 = 480.
        const PixelRect dest{centre.x - w * 0.5f, height_ - centre.y - h * 0.5f, mirrored ? -w : w, h};
        if (texture) {
            // The piece is placed by its transformed centre and turned about it, so the two steps
            // do not disturb each other.
            device_.drawTexture(texture, source, dest, -toScreen.rotationDegrees(), {w * 0.5f, h * 0.5f}, tint);
        } else if (solid) {
            // Takes the plain width, since dest.w may be negative for mirroring, which means
            // nothing for a single colour.
            device_.fillRect({dest.x, dest.y, w, h}, tint);
        }
    }

    // Draws the image as the pieces its fill leaves visible, each with the matching part of the
    // picture. An image without a usable sprite becomes a plain area of its colour.
    void drawImage(Image& image, const UiRect& rect, const UiAffine& toScreen) {
        const Colour tint = clamped(image.colour());
        if (tint.a <= 0.0f || rect.empty()) return;
        const Sprite* sprite = image.sprite().get();
        const bool pictured = sprite && sprite->pixelWidth() > 0 && sprite->pixelHeight() > 0;
        UiRect area = rect;
        float pixelsW = 1.0f, pixelsH = 1.0f;
        TextureId texture;
        if (pictured) {
            pixelsW = static_cast<float>(sprite->pixelWidth());
            pixelsH = static_cast<float>(sprite->pixelHeight());
            const PictureSpan span = pictureSpan(image, *sprite, rect, toScreen);
            area = span.area;
            // The decoder is optional. It gets its turn before texture() so that a picture decoded
            // ahead can serve the upload.
            if (pictures_) pictures_->deliver(*sprite, device_);
            texture = sprite->texture(device_, span.drawnWidth, span.drawnHeight);
            // Source rectangles are in texels.
            pixelsW /= static_cast<float>(sprite->texelSize());
            pixelsH /= static_cast<float>(sprite->texelSize());
        } else {
            // The tint multiplied into white gives the image's plain colour.
            texture = device_.whiteTexture();
        }
        const float screenHeight = area.h * toScreen.scaleY();
        // A height of 100 pixels gives 50 bands; 10 pixels would give 5 and is raised to 8, 1000
        // would give 500 and is lowered to 256.
        const int bands = std::clamp(static_cast<int>(screenHeight / radialBandPixels), minRadialBands, maxRadialBands);
        UiFill::pieces(image.fillMethod(), image.fillOrigin(), image.fillClockwise(), image.fillAmount(), bands,
                       pieces_);
        // Pieces are fractions of the area. The bottom quarter (y 0, height 0.25) takes its pixels
        // from 0.75 of the way down the texture.
        for (const UiRect& p : pieces_) {
            const UiRect local{area.x + p.x * area.w, area.y + p.y * area.h, p.w * area.w, p.h * area.h};
            // Texture rows run top down, the unit square bottom up.
            const PixelRect source = pictured ? PixelRect{p.x * pixelsW, (1.0f - p.y - p.h) * pixelsH, p.w * pixelsW,
                                                          p.h * pixelsH}
                                              : PixelRect{0, 0, 1, 1};
            drawPiece(texture, source, local, toScreen, tint, !pictured);
        }
    }

    // The bitmap is made in device pixels at the canvas scale, so dividing by that scale gives its
    // size in canvas units: 300 pixels at scale 1.5 are 200 units. toScreen then enlarges it
    // again.
    void drawText(Text& text, const UiRect& rect, const UiAffine& toScreen) {
        const Colour tint = clamped(text.colour());
        if (tint.a <= 0.0f || canvasScale_ <= 0.0f) return;
        const TextureId texture = text.texture(device_, canvasScale_);
        const Bitmap& pixels = text.bitmap();
        if (!texture || pixels.empty()) return;
        const float w = static_cast<float>(pixels.width) / canvasScale_;
        const float h = static_cast<float>(pixels.height) / canvasScale_;
        const PixelRect source{0, 0, static_cast<float>(pixels.width), static_cast<float>(pixels.height)};
        drawPiece(texture, source, alignedIn(rect, w, h, text.horizontalAlign(), text.verticalAlign()), toScreen, tint,
                  false);
    }

    RenderDevice& device_;
    std::vector<UiRect>& pieces_;
    PictureDecoder* pictures_;
    float height_;
    float canvasScale_;
};

} // namespace

// Must come before widgets are added to pass_. On false there is no canvas, pass_ has not been
// begun, and the caller has to stop.
bool UiRenderer::beginPass(Scene& scene, const RenderDevice& device) {
    Canvas::collectInDrawOrder(scene, canvases_);
    if (canvases_.empty()) return false;
    pass_.begin(canvases_, device.width(), device.height());
    return true;
}

// Appends to `pictures` without clearing it, since the world's requests are already there and are
// drawn first.
void UiRenderer::collectPictures(Scene& scene, const RenderDevice& device,
                                 std::vector<PictureDecoder::Request>& pictures) {
    SceneRegistry& registry = scene.registry();
    const auto decodes = [&device](const Image& image) {
        const Sprite* sprite = image.sprite().get();
        return sprite && sprite->needsDecodingFor(device) && image.isActiveAndEnabled();
    };
    // Laying out the canvases is wasted when no picture needs decoding, so that is settled first.
    if (std::none_of(registry.images.items().begin(), registry.images.items().end(),
                     [&decodes](const Image* image) { return decodes(*image); })) {
        return;
    }
    if (!beginPass(scene, device)) return;
    for (Image* image : registry.images.items()) {
        // The same test decides who joins the pass, so the callback below may use the sprite
        // without a null check.
        if (decodes(*image)) pass_.add(*image, Painter::imageKind);
    }
    // What drawImage() leaves out is not decoded either.
    pass_.run([&pictures, &device](Component& widget, int, const UiRect& rect, const UiAffine& toScreen) {
        const Image& image = static_cast<const Image&>(widget);
        const Sprite* sprite = image.sprite().get();
        // The pixel size test also protects the division in pictureSpan().
        if (clamped(image.colour()).a <= 0.0f || rect.empty() || sprite->pixelWidth() <= 0 ||
            sprite->pixelHeight() <= 0) {
            return;
        }
        const PictureSpan span = pictureSpan(image, *sprite, rect, toScreen);
        PictureDecoder::request(pictures, sprite, sprite->texelSizeFor(device, span.drawnWidth, span.drawnHeight));
    });
}

// Uses the scale that Painter reckons from the same device size, so the texts prepared here are of
// the size drawText() asks for. Touches no texture, which is why a const device is enough.
void UiRenderer::rasteriseTexts(Scene& scene, const RenderDevice& device) {
    const float canvasScale = Canvas::scaleFor(device.width(), device.height());
    SceneRegistry& registry = scene.registry();
    if (canvasScale <= 0.0f || registry.texts.items().empty()) return;
    if (!beginPass(scene, device)) return;
    for (Text* text : registry.texts.items()) pass_.add(*text, Painter::textKind);
    // What drawText() leaves out is not rasterised either.
    pass_.run([canvasScale](Component& widget, int, const UiRect&, const UiAffine&) {
        Text& text = static_cast<Text&>(widget);
        if (clamped(text.colour()).a > 0.0f) text.rasterise(canvasScale);
    });
}

void UiRenderer::draw(Scene& scene, RenderDevice& device, PictureDecoder* pictures, FillMeter* fill) {
    // Stands before the early return so that retired textures are released even in a scene without
    // canvases.
    device.destroyRetiredTextures();
    if (!beginPass(scene, device)) return;
    SceneRegistry& registry = scene.registry();
    for (Image* image : registry.images.items()) pass_.add(*image, Painter::imageKind);
    for (Text* text : registry.texts.items()) pass_.add(*text, Painter::textKind);
    Painter painter(device, pieces_, pictures);
    pass_.run([&painter, fill](Component& widget, int kind, const UiRect& rect, const UiAffine& toScreen) {
        // Named before the widget is drawn, so that its fill is counted under the right kind.
        if (fill) {
            fill->setLayer({kind == Painter::imageKind ? FillMeter::Kind::CanvasImages : FillMeter::Kind::CanvasTexts});
        }
        painter.drawWidget(widget, kind, rect, toScreen);
    });
}

} // namespace jp
