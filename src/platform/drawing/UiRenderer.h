#pragma once

#include <vector>

#include "platform/pictures/PictureDecoder.h"
#include "platform/base/UiRect.h"
#include "platform/ui/UiWidgetPass.h"

namespace jp {

class Canvas;
class FillMeter;
class Scene;
class RenderDevice;
class Sprite;

// Draws every active canvas of the scene over the world, in canvas sorting order and
// then scene order, scaled from the 1080x1920 reference resolution to the device: the
// images and texts registered with the scene, laid out by a UiWidgetPass.
// Keeps its scratch lists, so that a frame allocates only while they grow.
class UiRenderer {
public:
    // `pictures`, when given, hands each image its pixels first, should it be decoding
    // them; `fill`, when given, is told which layer each widget draws in.
    void draw(Scene& scene, RenderDevice& device, PictureDecoder* pictures = nullptr, FillMeter* fill = nullptr);
    // Adds to `pictures` (PictureDecoder::request()), in drawing order, the pictures of
    // the images that draw() would show and whose upload to `device` decodes them, at
    // the texel size they would be uploaded at. Lays out the canvases only when some
    // image needs decoding at all.
    void collectPictures(Scene& scene, const RenderDevice& device, std::vector<PictureDecoder::Request>& pictures);
    // Rasterises, as draw() on `device` would, every text it would draw: their bitmaps
    // are ready and draw() only uploads them. Needs nothing of the device but its size.
    void rasteriseTexts(Scene& scene, const RenderDevice& device);

private:
    // Starts a pass over the scene's canvases for the device's game area; false when
    // there is no canvas to lay out.
    bool beginPass(Scene& scene, const RenderDevice& device);

    std::vector<Canvas*> canvases_;
    UiWidgetPass pass_;
    std::vector<UiRect> pieces_; // the pieces of one filled image
};

} // namespace jp
