/*
 * Checks how a ResolutionCompensation measures an orthographic view and turns pixels into world
 * positions. The measured sizes come from the screen and the camera's orthographic size, are taken
 * at awake and stay until measureScreen runs again. The camera's position, by contrast, is read at
 * each conversion.
 */
#include <gtest/gtest.h>

#include "core/ResolutionCompensation.h"
#include "platform/drawing/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneObject.h"
#include "support/SceneFixture.h"

namespace jp {
namespace {

class ResolutionCompensationTest : public ::testing::Test, public test::SceneFixture {
protected:
    // Built as a scene builder would: the camera reference is in place before awake.
    ResolutionCompensation& make(int width, int height, float orthographicSize, Vector3 cameraAt = {}) {
        engine().setScreenSize(width, height);
        // Holds back awake until this function returns, by which time the camera reference is set
        // and the screen size known.
        Engine::CreationCall building(engine());
        SceneObject& cameraObject = object("Main Camera");
        cameraObject.addComponent<Camera>().setOrthographicSize(orthographicSize);
        cameraObject.transform().setPosition(cameraAt);
        auto& made = object("GameController").addComponent<ResolutionCompensation>();
        made.Camera = cameraObject;
        return made;
    }
};

// The view is twice the orthographic size high, and its width follows the screen's shape. For 1080
// x 1920 at size 6 that is 12 high, 12 * 1080 / 1920 = 6.75 wide and 1920 / 12 = 160 pixels per
// unit.
TEST_F(ResolutionCompensationTest, MeasuresTheViewFromTheCameraAndTheScreen) {
    struct Case {
        int width, height;
        float size;
        Vector2 units, pixelsPerUnit;
    };
    const std::vector<Case> table = {
        {1080, 1920, 6.0f, {6.75f, 12.0f}, {160.0f, 160.0f}},
        {1920, 1080, 6.0f, {21.333334f, 12.0f}, {90.0f, 90.0f}},
        {750, 1334, 5.0f, {5.6221890f, 10.0f}, {133.4f, 133.4f}},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
        // Each row adds another camera and component to the same scene; the explicit reference
        // ties each measurement to its own camera.
        const ResolutionCompensation& fit = make(c.width, c.height, c.size);
        EXPECT_FLOAT_EQ(fit.WorldUnitsInCamera.x, c.units.x);
        EXPECT_FLOAT_EQ(fit.WorldUnitsInCamera.y, c.units.y);
        EXPECT_FLOAT_EQ(fit.WorldToPixelAmount.x, c.pixelsPerUnit.x);
        EXPECT_FLOAT_EQ(fit.WorldToPixelAmount.y, c.pixelsPerUnit.y);
    }
}

// A pixel's distance from the screen's centre is divided by the pixels per unit and added to the
// camera's position: (1080 - 540) / 160 = 3.375, or 5.375 with the camera at x 2.
TEST_F(ResolutionCompensationTest, ConvertsPixelsToWorldPositionsAroundTheCamera) {
    struct Case {
        Vector3 camera;
        Vector2 pixels, world;
    };
    const std::vector<Case> table = {
        {{0, 0, -10}, {1080, 1920}, {3.375f, 6.0f}},
        {{0, 0, -10}, {540, 960}, {0.0f, 0.0f}},
        {{0, 0, -10}, {0, 0}, {-3.375f, -6.0f}},
        // A camera moved along x moves every converted x with it.
        {{2, 0, -10}, {1080, 1920}, {5.375f, 6.0f}},
        {{2, 0, -10}, {540, 960}, {2.0f, 0.0f}},
        {{2, 0, -10}, {0, 0}, {-1.375f, -6.0f}},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(::testing::Message() << c.camera.x << ": " << c.pixels.x << ", " << c.pixels.y);
        const ResolutionCompensation& fit = make(1080, 1920, 6.0f, c.camera);
        const Vector2 world = fit.ConvertToWorldUnits(c.pixels);
        EXPECT_FLOAT_EQ(world.x, c.world.x);
        EXPECT_FLOAT_EQ(world.y, c.world.y);
    }
}

TEST_F(ResolutionCompensationTest, FollowsTheCameraAfterItMovesAndTheScreenWhenMeasuredAgain) {
    ResolutionCompensation& fit = make(1080, 1920, 6.0f);
    fit.Camera->transform().setPosition({2.0f, 0.0f, -10.0f});
    engine().setScreenSize(1440, 1920); // kept until measured again
    // Pixel 540 is still the centre of the old 1080 width, hence x 2. With the new width it would
    // be (540 - 720) / 160 + 2 = 0.875.
    const Vector2 world = fit.ConvertToWorldUnits({540.0f, 960.0f});
    EXPECT_FLOAT_EQ(world.x, 2.0f);
    EXPECT_FLOAT_EQ(world.y, 0.0f);
    EXPECT_FLOAT_EQ(fit.WorldUnitsInCamera.x, 6.75f);

    // The height is unchanged, so 160 pixels per unit remain and the width becomes 1440 / 160 = 9.
    fit.measureScreen();
    EXPECT_FLOAT_EQ(fit.WorldUnitsInCamera.x, 9.0f);
    EXPECT_FLOAT_EQ(fit.WorldToPixelAmount.x, 160.0f);
    const Vector2 corner = fit.ConvertToWorldUnits({1440.0f, 1920.0f});
    EXPECT_FLOAT_EQ(corner.x, 2.0f + 4.5f);
    EXPECT_FLOAT_EQ(corner.y, 6.0f);
}

} // namespace
} // namespace jp
