#pragma once

namespace jp {

class Scene;
class RenderDevice;

// Draws every active canvas of the scene over the world, in canvas sorting order and
// then scene order, scaled from the 1080x1920 reference resolution to the device.
class UiRenderer {
public:
    static void draw(Scene& scene, RenderDevice& device);
};

} // namespace jp
