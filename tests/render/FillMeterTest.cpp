/*
 * Measures how much of the device a frame's draws cover, in screens: covered pixels divided by the
 * device's pixels, with the clear adding the first whole screen. A NullRenderDevice reports to a
 * FillMeter, so no window is needed. The meter has to be attached with countFillInto before the
 * frame begins, and its figures are read after endFrame. Three parameterised suites draw straight
 * to the device; the later tests look at how the total splits into layers, first with setLayer
 * called by hand, then with SceneRenderer driving the same meter over a scene.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/drawing/Camera.h"
#include "platform/drawing/FillMeter.h"
#include "platform/drawing/SceneRenderer.h"
#include "platform/drawing/SpriteRenderer.h"
#include "platform/headless/NullRenderDevice.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "render/RenderTestSupport.h"
#include "support/SceneFixture.h"

namespace jp {
namespace {

struct DrawCase {
    const char* what;
    // Left, top, width and height; a negative width or height mirrors the draw but covers the same
    // pixels as the positive size.
    PixelRect dest;
    float degrees;
    Vector2 pivot;
    double pixels; // of a 100 x 100 device
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DrawCase; without it a failing parameter is printed as raw bytes.
void PrintTo(const DrawCase& c, std::ostream* out) { *out << c.what; }

class FillMeterDrawTest : public ::testing::TestWithParam<DrawCase> {};

TEST_P(FillMeterDrawTest, CountsThePixelsADrawCoversOnTheDevice) {
    const DrawCase& c = GetParam();
    NullRenderDevice device(100, 100);
    FillMeter meter;
    device.countFillInto(&meter);
    device.beginFrame(Colour::black());
    device.drawTexture(device.whiteTexture(), {0, 0, 1, 1}, c.dest, c.degrees, c.pivot, Colour::white());
    device.endFrame();
    // The clear fills the whole device.
    EXPECT_NEAR(meter.frameScreens(), 1.0 + c.pixels / 10000.0, 1e-6) << c.what;
}

// The areas are what is left after clipping to the device. Half off the left keeps 10 of 20
// columns by 10 rows, 100; past the bottom right keeps 10 by 5, 50. The turned case covers rows 10
// to 30 but loses the columns left of 0, so 30 by 20 remain, 600.
INSTANTIATE_TEST_SUITE_P(
    Draws, FillMeterDrawTest,
    ::testing::Values(DrawCase{"inside", {10, 10, 20, 30}, 0, {0, 0}, 600},
                      DrawCase{"half off the left", {-10, 0, 20, 10}, 0, {0, 0}, 100},
                      DrawCase{"past the bottom right", {90, 95, 20, 20}, 0, {0, 0}, 50},
                      DrawCase{"mirrored", {10, 10, -20, -30}, 0, {0, 0}, 600},
                      DrawCase{"outside", {100, 0, 20, 20}, 0, {0, 0}, 0},
                      DrawCase{"larger than the device", {-50, -50, 300, 300}, 0, {0, 0}, 10000},
                      // Turned a quarter about its centre: 40 wide, 20 high, from -10 to 30.
                      DrawCase{"turned, partly off", {0, 0, 20, 40}, 90, {10, 20}, 600}));

// A picture's clear margins fill nothing, as in the window, which keeps only the rest.
struct PictureCase {
    const char* what;
    bool picture; // uploaded as a picture, not a texture that may be redrawn
    PixelRect dest;
    double pixels; // of a 100 x 100 device
};

void PrintTo(const PictureCase& c, std::ostream* out) { *out << c.what; }

class FillMeterPictureTest : public ::testing::TestWithParam<PictureCase> {};

TEST_P(FillMeterPictureTest, APictureFillsOnlyWhatIsNotClearMargin) {
    const PictureCase& c = GetParam();
    // 10 x 10, drawn only in its two left columns: kept with one texel more, 3 columns.
    Bitmap bitmap = test::solidBitmap(10, 10, Colour(1, 1, 1, 0));
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 2; ++x) bitmap.pixel(x, y)[3] = 255;
    }
    NullRenderDevice device(100, 100);
    FillMeter meter;
    device.countFillInto(&meter);
    // With a meter attached the device asks for real pixels, since a clear margin can be found
    // only by reading alpha. The meter therefore goes on before the texture is created.
    EXPECT_TRUE(device.needsPixels());
    const TextureId texture = c.picture ? device.createPictureTexture(bitmap) : device.createTexture(bitmap);
    device.beginFrame(Colour::black());
    device.drawTexture(texture, {0, 0, 10, 10}, c.dest, 0, {0, 0}, Colour::white());
    device.endFrame();
    EXPECT_NEAR(meter.frameScreens(), 1.0 + c.pixels / 10000.0, 1e-6) << c.what;
}

// The picture is stretched tenfold, so 3 kept columns cover 30 by 100 pixels, 3000. Shifted by -50
// they land on -50 to -20, all off the device; mirrored in the same place they land on 20 to 50,
// all on it.
INSTANTIATE_TEST_SUITE_P(Pictures, FillMeterPictureTest,
                         ::testing::Values(PictureCase{"picture", true, {0, 0, 100, 100}, 3000},
                                           PictureCase{"redrawable texture", false, {0, 0, 100, 100}, 10000},
                                           PictureCase{"kept part off the screen", true, {-50, 0, 100, 100}, 0},
                                           PictureCase{"mirrored onto the screen", true, {-50, 0, -100, 100}, 3000}));

// Opaque pictures draw unblended while not faded, as in the window; everything else blends.
struct BlendCase {
    const char* what;
    bool opaque;
    bool picture;
    // Becomes the alpha of the tint; below 1 it lets the background through, even for an opaque
    // picture.
    float fade;
    double blended; // screens of a 100 x 100 device
};

void PrintTo(const BlendCase& c, std::ostream* out) { *out << c.what; }

class FillMeterBlendTest : public ::testing::TestWithParam<BlendCase> {};

TEST_P(FillMeterBlendTest, OnlyWhatShowsWhatLiesUnderItIsBlended) {
    const BlendCase& c = GetParam();
    const Bitmap bitmap = test::solidBitmap(10, 10, Colour(1, 1, 1, c.opaque ? 1.0f : 0.5f));
    NullRenderDevice device(100, 100);
    FillMeter meter;
    device.countFillInto(&meter);
    const TextureId texture = c.picture ? device.createPictureTexture(bitmap) : device.createTexture(bitmap);
    device.beginFrame(Colour::black());
    device.drawTexture(texture, {0, 0, 10, 10}, {0, 0, 50, 100}, 0, {0, 0}, Colour(1, 1, 1, c.fade));
    device.fillRect({50, 0, 50, 50}, Colour::white());
    device.endFrame();
    // 1 for the clear, 0.5 for the 50 by 100 texture and 0.25 for the 50 by 50 rectangle: blending
    // changes how fill is classed, not how much there is.
    EXPECT_NEAR(meter.frameScreens(), 1.75, 1e-6) << c.what;
    // The plain rectangle always blends; the clear never does.
    EXPECT_NEAR(meter.frameBlendedScreens(), c.blended + 0.25, 1e-6) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Blending, FillMeterBlendTest,
                         ::testing::Values(BlendCase{"opaque picture", true, true, 1.0f, 0.0},
                                           BlendCase{"opaque picture, faded", true, true, 0.9f, 0.5},
                                           BlendCase{"translucent picture", false, true, 1.0f, 0.5},
                                           BlendCase{"opaque redrawable texture", true, false, 1.0f, 0.5}));

TEST(FillMeterTest, FramesStartAfreshAndLayersKeepTheirTotals) {
    NullRenderDevice device(100, 100);
    FillMeter meter;
    device.countFillInto(&meter);
    for (int frame = 0; frame < 2; ++frame) {
        device.beginFrame(Colour::black());
        // Set after beginFrame, so the clear is charged to its own layer at index 0. The second
        // beginFrame has to leave the World layer again, or index 1 would show 1.5 for the last
        // frame instead of 0.5.
        meter.setLayer({FillMeter::Kind::World, 4});
        device.fillRect({0, 0, 50, 100}, Colour::white());
        device.endFrame();
    }
    EXPECT_NEAR(meter.frameScreens(), 1.5, 1e-9);
    EXPECT_EQ(meter.framesEnded(), 2);
    ASSERT_EQ(meter.layers().size(), 2u);
    EXPECT_EQ(FillMeter::name(meter.layers()[1].layer), "world sprites, order 4");
    EXPECT_NEAR(meter.layers()[1].lastFrame, 0.5, 1e-9);
    EXPECT_NEAR(meter.layers()[1].total, 1.0, 1e-9);
}

class SceneFillTest : public ::testing::Test, public test::SceneFixture {};

TEST_F(SceneFillTest, EachLayerOfAFrameIsCountedApart) {
    engine().setScreenSize(1080, 1920);
    object("Main Camera").addComponent<Camera>();
    // Two sprites far larger than the view, each filling the screen once.
    for (int order : {5, -3}) {
        SceneObject& o = object("backdrop");
        o.transform().setLocalScale({100, 100, 1});
        o.addComponent<SpriteRenderer>().setSprite(test::spriteOf(test::solidBitmap(50, 50, Colour::white())));
        o.getComponent<SpriteRenderer>()->setSortingOrder(order);
    }
    SceneObject& canvas = object("Canvas");
    canvas.addComponent<Canvas>();
    SceneObject& panel = object("Panel", &canvas);
    panel.addComponent<RectTransform>().setSizeDelta({540.0f, 480.0f});
    panel.addComponent<Image>();

    NullRenderDevice device(1080, 1920);
    FillMeter meter;
    device.countFillInto(&meter);
    SceneRenderer renderer;
    // The device adds up the areas and the renderer tells the meter which layer is being drawn, so
    // both need the same meter.
    renderer.setFillMeter(&meter);
    renderer.drawFrame(engine().scene(), device);

    std::vector<std::pair<std::string, double>> layers;
    for (const FillMeter::LayerFigure& layer : meter.layers()) {
        layers.emplace_back(FillMeter::name(layer.layer), layer.lastFrame);
    }
    // Layers come in drawing order: -3 precedes 5 though it was created second. The panel covers
    // 540 x 480 of 1080 x 1920 pixels, 259200 / 2073600 = 0.125.
    const std::vector<std::pair<std::string, double>> expected{
        {"clear", 1.0}, {"world sprites, order -3", 1.0}, {"world sprites, order 5", 1.0}, {"canvas images", 0.125}};
    ASSERT_EQ(layers.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(layers[i].first, expected[i].first);
        EXPECT_NEAR(layers[i].second, expected[i].second, 1e-6) << expected[i].first;
    }
    EXPECT_NEAR(meter.frameScreens(), 3.125, 1e-6);
}

} // namespace
} // namespace jp
