/*
 * Checks how an orthographic camera maps screen pixels to world units and back, and which camera
 * counts as the main one. The fixture fixes the screen size that the mappings rely on and builds
 * cameras on scene objects, whose position and active state the camera must follow.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "platform/drawing/Camera.h"
#include "platform/scene/Scene.h"
#include "support/SceneFixture.h"

namespace jp {
namespace {

class CameraTest : public ::testing::Test, public test::SceneFixture {
protected:
    // The point conversions take no size argument, so their expected values hold only for this
    // screen.
    CameraTest() { engine().setScreenSize(1080, 1920); }

    Camera& camera(const char* name = "Main Camera", Vector3 at = {0, 0, -10}) {
        SceneObject& o = object(name);
        o.transform().setPosition(at);
        return o.addComponent<Camera>();
    }
};

TEST_F(CameraTest, DefaultsToAWorldTwelveUnitsHigh) {
    const Camera& cam = camera();
    EXPECT_FLOAT_EQ(cam.orthographicSize(), 6.0f);
    // 1920 pixels over 2 * 6 units gives 160 per unit, and half the width is 1080 / 160 / 2 =
    // 3.375.
    EXPECT_FLOAT_EQ(cam.pixelsPerUnit(1920), 160.0f);
    const Bounds view = cam.viewBounds(1080, 1920);
    EXPECT_FLOAT_EQ(view.extents.x, 3.375f);
    EXPECT_FLOAT_EQ(view.extents.y, 6.0f);
}

struct ScreenCase {
    Vector3 screen;
    Vector3 world;
};

// GoogleTest finds this by argument type and uses it to describe a parameter, which it would
// otherwise print as raw bytes.
void PrintTo(const ScreenCase& c, std::ostream* out) {
    *out << "screen (" << c.screen.x << ", " << c.screen.y << ", " << c.screen.z << ")";
}

class CameraMappingTest : public CameraTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(CameraMappingTest, ScreenAndWorldMapBothWays) {
    // A camera off the origin, so that following its object is part of the check.
    Camera& cam = camera("Main Camera", {1.0f, 2.0f, -10.0f});
    const Vector3 world = cam.screenToWorldPoint(GetParam().screen);
    EXPECT_NEAR(world.x, GetParam().world.x, 1e-4f);
    EXPECT_NEAR(world.y, GetParam().world.y, 1e-4f);
    EXPECT_NEAR(world.z, GetParam().world.z, 1e-4f);
    const Vector3 back = cam.worldToScreenPoint(world);
    // Looser than the world check, because a rounding error in units grows 160 times in pixels.
    EXPECT_NEAR(back.x, GetParam().screen.x, 1e-2f);
    EXPECT_NEAR(back.y, GetParam().screen.y, 1e-2f);
    EXPECT_NEAR(back.z, GetParam().screen.z, 1e-4f);
}

// Screen y grows upwards from the bottom left, and z is the distance in front of the camera. In
// the last case x is 1 + (700 - 540) / 160 = 2, y is 2 + (100 - 960) / 160 = -3.375 and z is -10 +
// 10 = 0.
INSTANTIATE_TEST_SUITE_P(
    Points, CameraMappingTest,
    ::testing::Values(ScreenCase{{540, 960, 10}, {1, 2, 0}},          // centre, depth 10 in front
                      ScreenCase{{0, 0, 0}, {1 - 3.375f, 2 - 6, -10}}, // bottom left
                      ScreenCase{{1080, 1920, 0}, {1 + 3.375f, 2 + 6, -10}},
                      ScreenCase{{540, 1920 + 160, 5}, {1, 2 + 7, -5}}, // off the screen
                      ScreenCase{{700, 100, 10}, {2, 2 - 5.375f, 0}}));

TEST_F(CameraTest, FollowsItsObject) {
    Camera& cam = camera();
    // Moved after the camera was added, so a position remembered from creation would fail.
    cam.sceneObject().transform().setPosition({0, 3, -10});
    EXPECT_NEAR(cam.worldToScreenPoint({0, 3, 0}).y, 960.0f, 1e-3f);
}

TEST_F(CameraTest, MainIsTheFirstActiveEnabledCameraInSceneOrder) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& off = camera("off");
    off.sceneObject().setActive(false);
    Camera& disabled = camera("disabled");
    disabled.setEnabled(false);
    SceneObject& holder = object("holder");
    Camera& nested = object("nested", &holder).addComponent<Camera>();
    camera("later");
    EXPECT_EQ(Camera::main(), &nested);
    // Switching off the parent also rules out the nested camera, though its own flags are
    // unchanged.
    holder.setActive(false);
    EXPECT_EQ(Camera::main()->sceneObject().name(), "later");
}

// Uses no fixture, since the fixture would bring an engine into being.
TEST(CameraWithoutEngine, MainIsNull) {
    ASSERT_FALSE(Engine::exists());
    EXPECT_EQ(Camera::main(), nullptr);
}

} // namespace
} // namespace jp
