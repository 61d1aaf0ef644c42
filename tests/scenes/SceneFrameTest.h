#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/pictures/Bitmap.h"
#include "platform/drawing/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/drawing/SceneRenderer.h"
#include "platform/sdl/SdlRenderDevice.h"
#include "render/RenderTestSupport.h"

namespace jp::test {

// A scene fixture whose tests look at drawn frames: what the window would show, read
// back from the offscreen software renderer, with the points to sample it at.
template <class Fixture>
class SceneFrameTest : public Fixture, public ::testing::Test {
protected:
    // The frame as the window would show it, drawn offscreen at the screen's size.
    Bitmap draw() {
        SdlRenderDevice device(Fixture::screenWidth, Fixture::screenHeight);
        EXPECT_TRUE(device.ready());
        renderer_.drawFrame(this->engine().scene(), device);
        Bitmap frame;
        EXPECT_TRUE(device.readPixels(frame));
        return frame;
    }
    // The pixel under a screen point (origin bottom left, as touches and widgets give it).
    static Rgba at(const Bitmap& frame, Vector2 screenPoint) {
        return pixelAt(frame, static_cast<int>(screenPoint.x), frame.height - 1 - static_cast<int>(screenPoint.y));
    }
    Vector2 widgetCentre(const std::string& name) {
        return this->template component<RectTransform>(name).screenRect().centre();
    }
    Vector2 worldPoint(float x, float y) {
        const Vector3 p = this->template component<Camera>("Main Camera").worldToScreenPoint({x, y, 0.0f});
        return {p.x, p.y};
    }
    // How many different colours a coarse grid over the frame meets.
    static size_t colourCount(const Bitmap& frame) {
        std::set<int> seen;
        for (int y = 0; y < frame.height; y += 16) {
            for (int x = 0; x < frame.width; x += 16) {
                const Rgba c = pixelAt(frame, x, y);
                seen.insert((c.r / 8) << 10 | (c.g / 8) << 5 | (c.b / 8));
            }
        }
        return seen.size();
    }

    SceneRenderer renderer_;
};

} // namespace jp::test
