#pragma once

#include <cstdint>
#include <vector>

#include "platform/pictures/PictureDecoder.h"
#include "platform/drawing/UiRenderer.h"

namespace jp {

class Camera;
class FillMeter;
class Scene;
class SceneObject;
class SceneRegistry;
class RenderDevice;
class SpriteRenderer;
class ParticleSystem;
class Sprite;

// Draws whole frames of a scene: the world through its main camera, then the canvases.
// Keep one per device and reuse it: its draw list grows to the scene's size once and
// is reused, so frames after the first allocate nothing.
//
// Mirrored pictures (negative scale, flips) reach the device as a negative dest width
// or height: the rectangle spans the absolute size from dest's x, y and the picture
// is mirrored inside it before it is turned.
//
// A frame that uploads two pictures or more (the first, a new screen's) has them
// decoded ahead on worker threads (PictureDecoder) in the order it draws them.
class SceneRenderer {
public:
    // Clears to the main camera's background (black without a camera, and then no
    // world is drawn), draws every active, enabled sprite renderer and particle system
    // by sortingOrder, then farther z first, then scene order, then the UI over them,
    // and ends the device's frame.
    void drawFrame(Scene& scene, RenderDevice& device);
    // Gets the next drawFrame() of `scene` on `device` ready but for its uploads: starts
    // decoding every picture it will upload on worker threads, all at once rather than a
    // few ahead, and rasterises its texts. For a window's first frame, prepared while the
    // renderer is made: the device needs only its size, and the calling thread need not
    // be the drawing one, so long as nothing else uses the scene, the fonts or this
    // renderer meanwhile. Nothing of the scene may change before that drawFrame(), which
    // takes the pictures as it draws them; those it does not draw are dropped then.
    void prepareNextFrame(Scene& scene, const RenderDevice& device);
    // Names each layer it draws (sprites and particles by sorting order, then the
    // canvases' images and texts) to `meter`, which a counting device fills; null stops.
    void setFillMeter(FillMeter* meter) { fill_ = meter; }

    // Engine use: one thing to draw, with what orders it.
    struct DrawItem {
        int order;
        float z;
        uint32_t objectOrder; // scene order of its object
        const SpriteRenderer* sprite;     // one of these two is set
        const ParticleSystem* particles;
    };

private:
    // The scene's drawable sprite renderers and particle systems, in drawing order.
    void collect(SceneRegistry& registry);
    // The pictures a frame of the world through `camera` and of the interface uploads
    // to `device`, in drawing order, into toDecode_ (items_ collected).
    void listPicturesToDecode(Scene& scene, const Camera* camera, const RenderDevice& device);

    std::vector<DrawItem> items_;
    UiRenderer ui_;
    std::vector<PictureDecoder::Request> toDecode_; // the frame's pictures to decode, in drawing order
    PictureDecoder pictures_;
    FillMeter* fill_ = nullptr;
    bool saidNoCamera_ = false;
};

} // namespace jp
