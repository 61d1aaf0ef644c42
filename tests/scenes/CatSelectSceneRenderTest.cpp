#include <gtest/gtest.h>

#include <set>

#include "cats/CatSelectSceneManager.h"
#include "platform/Bitmap.h"
#include "platform/Camera.h"
#include "platform/RectTransform.h"
#include "platform/SceneRenderer.h"
#include "platform/sdl/SdlRenderDevice.h"
#include "render/RenderTestSupport.h"
#include "scenes/CatSelectSceneFixture.h"

namespace jp {
namespace {

class CatSelectSceneRenderTest : public test::CatSelectSceneFixture, public ::testing::Test {
protected:
    // The frame as the window would show it, drawn offscreen at the screen's size.
    Bitmap draw() {
        SdlRenderDevice device(screenWidth, screenHeight);
        EXPECT_TRUE(device.ready());
        renderer_.drawFrame(engine().scene(), device);
        Bitmap frame;
        EXPECT_TRUE(device.readPixels(frame));
        return frame;
    }
    // The pixel under a screen point (origin bottom left, as touches and widgets give it).
    static test::Rgba at(const Bitmap& frame, Vector2 screenPoint) {
        return test::pixelAt(frame, static_cast<int>(screenPoint.x),
                             frame.height - 1 - static_cast<int>(screenPoint.y));
    }
    Vector2 widgetCentre(const std::string& name) { return component<RectTransform>(name).screenRect().centre(); }
    Vector2 worldPoint(float x, float y) {
        const Vector3 p = component<Camera>("Main Camera").worldToScreenPoint({x, y, 0.0f});
        return {p.x, p.y};
    }
    static size_t colourCount(const Bitmap& frame) {
        std::set<int> seen;
        for (int y = 0; y < frame.height; y += 16) {
            for (int x = 0; x < frame.width; x += 16) {
                const test::Rgba c = test::pixelAt(frame, x, y);
                seen.insert((c.r / 8) << 10 | (c.g / 8) << 5 | (c.b / 8));
            }
        }
        return seen.size();
    }

    SceneRenderer renderer_;
};

bool greenish(test::Rgba c) { return c.g > c.r + 40 && c.g > c.b + 20; }
bool golden(test::Rgba c) { return c.r > 200 && c.g > 150 && c.b < 100; }

TEST_F(CatSelectSceneRenderTest, ThePlayableFirstCatStandsOnItsMeadowWithTheChooseButton) {
    ASSERT_TRUE(openCatSelect());
    step(40);
    const Bitmap frame = draw();
    EXPECT_GT(colourCount(frame), 40u);
    // The meadow's grass, left of the picture on the stage's top.
    const Vector2 grass = worldPoint(-1.0f, -0.15f);
    EXPECT_TRUE(greenish(at(frame, grass))) << at(frame, grass);
    const Vector2 face = widgetCentre("Choose Button") + Vector2{250.0f, -40.0f};
    EXPECT_TRUE(greenish(at(frame, face))) << at(frame, face);
}

TEST_F(CatSelectSceneRenderTest, ALockedCatWaitsBehindItsPadlock) {
    ASSERT_TRUE(openCatSelect());
    click("Next Button");
    settle();
    const Bitmap frame = draw();
    // The padlock hangs on the cage in front of the cat (stage at 0.9, cage at 0.5 above
    // it, padlock 0.75 below the cage's middle).
    const Vector2 lock = worldPoint(-0.18f, 0.9f + 0.5f - 0.75f - 0.1f); // beside the keyhole
    EXPECT_TRUE(golden(at(frame, lock))) << at(frame, lock);
}

} // namespace
} // namespace jp
