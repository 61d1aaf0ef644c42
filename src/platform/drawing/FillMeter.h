#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/pictures/RenderDevice.h"

namespace jp {

// Counts the pixels a frame fills, per layer: what a rasteriser pays for, whatever the
// pictures show (a transparent margin costs as much as a drawn pixel). A device that
// counts (NullRenderDevice::countFillInto) adds its draws to the layer the renderer
// named last (SceneRenderer::setFillMeter). Figures are in screens: pixels filled over
// the device's pixels. Counting allocates only the first time a layer is seen.
class FillMeter {
public:
    enum class Kind { Clear, World, Particles, CanvasImages, CanvasTexts };
    struct Layer {
        Kind kind = Kind::Clear;
        int order = 0; // the sorting order, for world sprites and particles
        bool operator==(const Layer&) const = default;
    };
    struct LayerFigure {
        Layer layer;
        double lastFrame = 0; // screens filled in the last frame ended
        double total = 0;     // screens filled over every frame ended
    };

    FillMeter() { setLayer({}); }

    // Starts a frame of a device of that size (at least one pixel each way).
    void beginFrame(int width, int height);
    void setLayer(Layer layer);
    // A clear fills the whole device.
    void addClear();
    // A draw into `dest` (a negative width or height mirrors, filling the same
    // pixels), turned by `degrees` clockwise about `pivot` (from dest's top-left): the
    // pixels it covers inside the device. `blended`: whether it reads what lies under it
    // (a clear does not), a cost on top of filling.
    void addDraw(PixelRect dest, float degrees, Vector2 pivot, bool blended = true);
    void endFrame();

    // The last frame ended, in screens.
    double frameScreens() const { return lastFrame_; }
    // The part of it that was blended.
    double frameBlendedScreens() const { return lastBlended_; }
    int framesEnded() const { return frames_; }
    // Every layer seen, in the order first drawn.
    const std::vector<LayerFigure>& layers() const { return layers_; }
    static std::string name(const Layer& layer);

private:
    double current_ = 0; // pixels of the frame under way
    double lastFrame_ = 0;
    double blended_ = 0; // blended pixels of the frame under way
    double lastBlended_ = 0;
    int width_ = 1, height_ = 1;
    double screenPixels_ = 1;
    int frames_ = 0;
    size_t layer_ = 0;
    std::vector<LayerFigure> layers_;
    std::vector<double> layerPixels_; // of the frame under way, by layers_ index
};

} // namespace jp
