#include <gtest/gtest.h>

#include <set>

#include "catselect/CatSelectSceneManager.h"
#include "platform/pictures/Bitmap.h"
#include "platform/drawing/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/drawing/SceneRenderer.h"
#include "platform/sdl/SdlRenderDevice.h"
#include "render/RenderTestSupport.h"
#include "scenes/CatSelectSceneFixture.h"
#include "scenes/SceneFrameTest.h"

namespace jp {
namespace {

using CatSelectSceneRenderTest = test::SceneFrameTest<test::CatSelectSceneFixture>;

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
