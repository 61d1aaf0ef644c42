#pragma once

#include <vector>

#include "platform/UiRect.h"
#include "platform/UiWidgetPass.h"

namespace jp {

class Canvas;
class Scene;
class RenderDevice;

// Draws every active canvas of the scene over the world, in canvas sorting order and
// then scene order, scaled from the 1080x1920 reference resolution to the device: the
// images and texts registered with the scene, laid out by a UiWidgetPass.
// Keeps its scratch lists, so that a frame allocates only while they grow.
class UiRenderer {
public:
    void draw(Scene& scene, RenderDevice& device);

private:
    std::vector<Canvas*> canvases_;
    UiWidgetPass pass_;
    std::vector<UiRect> pieces_; // the pieces of one filled image
};

} // namespace jp
