#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/drawing/UiRenderer.h"
#include "platform/sdl/SdlRenderDevice.h"
#include "support/SceneFixture.h"
#include "ui/UiTestScene.h"

namespace jp {
namespace {

// Draws through SDL's offscreen software renderer and looks at the pixels. The device
// is a quarter of the reference size, so a reference pixel is a quarter of a pixel.
class UiPixelTest : public ::testing::Test, public test::SceneFixture {
protected:
    void drawFrame() {
        device.beginFrame(Colour::black());
        ui.draw(engine().scene(), device);
        device.endFrame();
        ASSERT_TRUE(device.readPixels(frame));
    }
    // Pixels in a device rectangle (top-left origin) whose red, green and blue are all
    // brighter than `level`.
    int brightPixels(int x0, int y0, int x1, int y1, int level = 128) const {
        int count = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const uint8_t* p = frame.pixel(x, y);
                count += p[0] > level && p[1] > level && p[2] > level;
            }
        }
        return count;
    }

    SdlRenderDevice device{270, 480};
    UiRenderer ui;
    Bitmap frame;
    SceneObject& canvas = test::makeCanvas();
};

TEST_F(UiPixelTest, AHalfFilledGaugeShowsItsLeftHalf) {
    ASSERT_TRUE(device.ready());
    // 400 x 200 reference pixels at the centre: device x 85..185, y 215..265.
    Image& gauge = test::makeWidget(canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200}, {0, 0}})
                       .addComponent<Image>();
    gauge.setColour({1, 0, 0, 1});
    gauge.setFillAmount(0.5f);
    drawFrame();
    const uint8_t* filled = frame.pixel(110, 240);
    const uint8_t* empty = frame.pixel(160, 240);
    EXPECT_GT(filled[0], 200);
    EXPECT_LT(filled[1], 50);
    EXPECT_LT(empty[0], 50);
}

TEST_F(UiPixelTest, TheLivesTextShowsInkWhereTheLayoutPutsIt) {
    ASSERT_TRUE(device.ready());
    // A strip along the top: device rows 0..75.
    Text& lives = test::makeWidget(canvas, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 300}, {0, 0}}).addComponent<Text>();
    lives.setText("\u26259");
    lives.setFontSize(160);
    drawFrame();
    EXPECT_GT(brightPixels(0, 0, 270, 75), 100);
    EXPECT_EQ(brightPixels(0, 75, 270, 480), 0);
    // Left of the "9" there is the ankh: ink on both sides of the centre column.
    EXPECT_GT(brightPixels(0, 0, 135, 75), 20);
    EXPECT_GT(brightPixels(135, 0, 270, 75), 20);
}

} // namespace
} // namespace jp
