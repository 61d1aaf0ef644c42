#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/pictures/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/drawing/UiRenderer.h"
#include "support/SceneFixture.h"
#include "support/AllocationCounter.h"
#include "ui/CountingRasteriser.h"
#include "ui/RecordingDevice.h"
#include "ui/UiTestScene.h"

namespace jp {
namespace {

// A 200 x 100 widget at the canvas centre: on the reference-sized device it covers
// x 440..640 and, top-left origin, y 910..1010.
const test::WidgetLayout centred{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}};

void expectRect(const PixelRect& actual, const PixelRect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.w, expected.w, 1e-3f);
    EXPECT_NEAR(actual.h, expected.h, 1e-3f);
}

class UiRendererTest : public ::testing::Test, public test::SceneFixture {
protected:
    Image& makeImage(SceneObject& parent, Colour colour, const test::WidgetLayout& layout = centred) {
        Image& image = test::makeWidget(parent, layout).addComponent<Image>();
        image.setColour(colour);
        return image;
    }
    void draw(RenderDevice& target) {
        target.beginFrame(Colour::black());
        ui.draw(engine().scene(), target);
        target.endFrame();
    }
    // The red channel of each draw, a cheap name for the image that made it.
    std::vector<float> drawnReds() const {
        std::vector<float> reds;
        for (const auto& d : device.draws) reds.push_back(d.tint.r);
        return reds;
    }
    static std::shared_ptr<Sprite> picture(int width, int height) {
        Bitmap pixels;
        pixels.width = width;
        pixels.height = height;
        pixels.rgba.assign(static_cast<size_t>(width) * height * 4, 200);
        return std::make_shared<Sprite>("picture", std::move(pixels), 100.0f);
    }

    test::RecordingDevice device;
    UiRenderer ui;
    SceneObject& canvas = test::makeCanvas("Canvas", 5);
};

TEST_F(UiRendererTest, CanvasesDrawBySortingOrderThenSceneOrderAndChildrenOverParents) {
    Image& parent = makeImage(canvas, {0.5f, 0, 0});
    makeImage(parent.sceneObject(), {0.6f, 0, 0});
    makeImage(canvas, {0.7f, 0, 0});
    makeImage(test::makeCanvas("Below", 0), {0.1f, 0, 0});
    makeImage(test::makeCanvas("AlsoBelow", 0), {0.2f, 0, 0});
    draw(device);
    EXPECT_EQ(drawnReds(), (std::vector<float>{0.1f, 0.2f, 0.5f, 0.6f, 0.7f}));
}

// Widgets draw in the tree's order however they were made, and a canvas below another
// one takes its own widgets with it into its own place in the canvas order.
TEST_F(UiRendererTest, WidgetsDrawInTreeOrderAndANestedCanvasKeepsItsOwn) {
    Image& first = makeImage(canvas, {0.1f, 0, 0});
    makeImage(canvas, {0.3f, 0, 0});
    makeImage(first.sceneObject(), {0.2f, 0, 0}); // made last, drawn second
    SceneObject& nested = test::makeCanvas("Nested", 9);
    nested.setParent(&first.sceneObject(), false);
    makeImage(nested, {0.9f, 0, 0});
    makeImage(canvas, {0.4f, 0, 0}).sceneObject().setParent(&first.sceneObject(), false);
    draw(device);
    EXPECT_EQ(drawnReds(), (std::vector<float>{0.1f, 0.2f, 0.4f, 0.3f, 0.9f}));
}

TEST_F(UiRendererTest, OnlyActiveWidgetsWithVisibleColoursDraw) {
    Image& hidden = makeImage(canvas, {0.1f, 0, 0});
    makeImage(hidden.sceneObject(), {0.2f, 0, 0});
    hidden.sceneObject().setActive(false);
    Image& off = makeImage(canvas, {0.3f, 0, 0});
    off.setEnabled(false);
    makeImage(off.sceneObject(), {0.4f, 0, 0}); // a disabled image still shows its children
    makeImage(canvas, {0.5f, 0, 0, 0});          // fully faded
    makeImage(canvas, {1.5f, -1, 0.5f, 0.25f});  // out of range: clamped when drawn
    test::makeCanvas("Disabled").getComponent<Canvas>()->setEnabled(false);
    makeImage(*engine().scene().find("Disabled"), {0.9f, 0, 0});
    draw(device);
    ASSERT_EQ(drawnReds(), (std::vector<float>{0.4f, 1.0f}));
    EXPECT_EQ(device.draws[1].tint, Colour(1, 0, 0.5f, 0.25f));
}

TEST_F(UiRendererTest, APlainImageIsARectangleOfItsColour) {
    makeImage(canvas, Colour::white());
    draw(device);
    ASSERT_EQ(device.draws.size(), 1u);
    expectRect(device.draws[0].dest, {440, 910, 200, 100});
    // The device's 1 x 1 white texture, so that it can turn like anything else.
    const Bitmap& white = device.uploads.at(device.draws[0].texture.value - 1);
    EXPECT_EQ(white.width, 1);
    EXPECT_EQ(white.rgba, (std::vector<uint8_t>{255, 255, 255, 255}));
}

struct FillCase {
    FillMethod method;
    FillOrigin origin;
    float amount;
    PixelRect dest;   // on the device
    PixelRect source; // of a 20 x 10 sprite
};

class UiRendererFillTest : public UiRendererTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(UiRendererFillTest, FillAmountDrawsTheRightPart) {
    const FillCase& c = GetParam();
    for (const bool pictured : {false, true}) {
        Image& image = makeImage(canvas, Colour::white());
        if (pictured) image.setSprite(picture(20, 10));
        image.setFillMethod(c.method);
        image.setFillOrigin(c.origin);
        image.setFillAmount(c.amount);
        draw(device);
        ASSERT_EQ(device.draws.size(), 1u);
        expectRect(device.draws[0].dest, c.dest);
        if (pictured) expectRect(device.draws[0].source, c.source);
        image.sceneObject().setActive(false);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fills, UiRendererFillTest,
    ::testing::Values(
        FillCase{FillMethod::Horizontal, FillOrigin::Left, 0.5f, {440, 910, 100, 100}, {0, 0, 10, 10}},
        FillCase{FillMethod::Horizontal, FillOrigin::Right, 0.25f, {590, 910, 50, 100}, {15, 0, 5, 10}},
        FillCase{FillMethod::Vertical, FillOrigin::Bottom, 0.25f, {440, 985, 200, 25}, {0, 7.5f, 20, 2.5f}},
        FillCase{FillMethod::Vertical, FillOrigin::Top, 0.5f, {440, 910, 200, 50}, {0, 0, 20, 5}},
        FillCase{FillMethod::Radial360, FillOrigin::Top, 1.0f, {440, 910, 200, 100}, {0, 0, 20, 10}}));

TEST_F(UiRendererTest, AnEmptyFillDrawsNothingAndARadialOneStaysInsideItsRect) {
    Image& image = makeImage(canvas, Colour::white());
    image.setFillAmount(0);
    draw(device);
    EXPECT_TRUE(device.draws.empty());

    image.setFillMethod(FillMethod::Radial360);
    image.setFillOrigin(FillOrigin::Bottom);
    image.setFillAmount(0.5f);
    draw(device);
    ASSERT_GT(device.draws.size(), 1u);
    float area = 0;
    for (const auto& d : device.draws) {
        // Clockwise from the bottom for half a turn: the left half.
        EXPECT_GE(d.dest.x, 440 - 1e-3f);
        EXPECT_LE(d.dest.x + d.dest.w, 540 + 1e-3f);
        EXPECT_GE(d.dest.y, 910 - 1e-3f);
        EXPECT_LE(d.dest.y + d.dest.h, 1010 + 1e-3f);
        area += d.dest.w * d.dest.h;
    }
    EXPECT_NEAR(area, 200 * 100 * 0.5f, 200 * 100 * 0.01f);
}

TEST_F(UiRendererTest, PreserveAspectFitsTheSpriteInsideItsRect) {
    Image& image = makeImage(canvas, Colour::white(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200}, {0, 0}});
    image.setSprite(picture(20, 10));
    image.setPreserveAspect(true);
    draw(device);
    ASSERT_EQ(device.draws.size(), 1u);
    expectRect(device.draws[0].dest, {440, 910, 200, 100});
}

TEST_F(UiRendererTest, AWindowHoldsAPictureAtTheDetailItsRectShowsAndCutsFillsInTexels) {
    // An 800 x 400 picture in the 200 x 100 rect: a quarter of its detail is all it shows.
    Image& image = makeImage(canvas, Colour::white(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 100}, {0, 0}});
    image.setSprite(picture(800, 400));
    image.setPreserveAspect(true); // fitted by the picture's own shape: 200 x 100
    image.setFillMethod(FillMethod::Horizontal);
    image.setFillAmount(0.5f);
    device.fitsPictures = true;
    draw(device);
    ASSERT_EQ(device.draws.size(), 1u);
    expectRect(device.draws[0].dest, {440, 910, 100, 100});
    const Bitmap& held = device.uploads.at(device.draws[0].texture.value - 1);
    EXPECT_EQ(held.width, 200);
    EXPECT_EQ(held.height, 100);
    expectRect(device.draws[0].source, {0, 0, 100, 100});

    // Scaled up to twice the size, it needs half the picture's detail.
    image.sceneObject().transform().setLocalScale({2, 2, 1});
    draw(device);
    ASSERT_EQ(device.draws.size(), 1u);
    EXPECT_EQ(device.uploads.at(device.draws[0].texture.value - 1).width, 400);
    expectRect(device.draws[0].source, {0, 0, 200, 200});
}

TEST_F(UiRendererTest, TheCanvasScalesToTheDeviceAndWidgetsTurnAndMirrorAboutTheirPivot) {
    Image& image = makeImage(canvas, Colour::white());
    test::RecordingDevice half(540, 960);
    draw(half);
    ASSERT_EQ(half.draws.size(), 1u);
    expectRect(half.draws[0].dest, {220, 455, 100, 50});

    image.sceneObject().transform().setLocalRotation(90);
    draw(device);
    ASSERT_EQ(device.draws.size(), 1u);
    // Drawn unturned about the same centre, then turned by the device (clockwise on
    // screen, so a counter-clockwise quarter turn is -90).
    expectRect(device.draws[0].dest, {440, 910, 200, 100});
    EXPECT_NEAR(device.draws[0].degrees, -90.0f, 1e-3f);

    // A mirrored widget keeps its rectangle and asks the device to mirror the picture.
    image.sceneObject().transform().setLocalRotation(0);
    image.sceneObject().transform().setLocalScale({-1, 1, 1});
    draw(device);
    ASSERT_EQ(device.draws.size(), 1u);
    expectRect(device.draws[0].dest, {440, 910, -200, 100});
    EXPECT_NEAR(device.draws[0].degrees, 0.0f, 1e-3f);
}

TEST_F(UiRendererTest, AFrameLikeTheLastAllocatesNothing) {
    test::CountingRasteriser rasteriser;
    makeImage(canvas, Colour::white());
    makeImage(canvas, Colour::white()).setSprite(picture(20, 10));
    Image& gauge = makeImage(canvas, Colour::white());
    gauge.setFillMethod(FillMethod::Radial360);
    gauge.setFillAmount(0.7f);
    test::makeWidget(canvas, centred).addComponent<Text>().setText("\u26259 lives left for a cat with a long name");
    draw(device);
    gauge.setFillAmount(0.6f); // the gauge moves every frame
    const test::AllocationCounter counter;
    draw(device);
    EXPECT_EQ(counter.count(), 0u);
    EXPECT_EQ(rasteriser.calls.size(), 1u);
}

} // namespace
} // namespace jp
