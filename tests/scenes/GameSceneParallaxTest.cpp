/*
 * Runs the real game scene and checks the three parallax layers from placement through scrolling
 * to re-placement. The fixture's helpers look up a layer by name on each call, so a reading
 * reflects the sprite and position of the current frame. Each test opens the scene first; the
 * scrolling tests then start a hovering game and refuel while stepping, comparing positions from
 * before and after a single frame.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/GameController.h"
#include "effects/BackgroundParallax.h"
#include "platform/pictures/Sprite.h"
#include "platform/drawing/SpriteRenderer.h"
#include "scenes/GameSceneFixture.h"

namespace jp {
namespace {

class GameSceneParallaxTest : public test::GameSceneFixture, public ::testing::Test {
protected:
    SceneObject& layer(const char* name) { return *find("Parallax").findChild(name); }
    float x(const char* name) { return layer(name).transform().position().x; }
    // Extents are half the sprite's size, so adding or subtracting them turns a layer's centre
    // into one of its edges.
    float halfWidth(const char* name) { return layer(name).getComponent<SpriteRenderer>()->bounds().extents.x; }
    float halfHeight(const char* name) { return layer(name).getComponent<SpriteRenderer>()->bounds().extents.y; }
    std::string shown(const char* name) { return layer(name).getComponent<SpriteRenderer>()->sprite()->name(); }
};

TEST_F(GameSceneParallaxTest, TheLayersStartInPlaceWithSpritesOfTheBackgroundFolderInTheirQuality) {
    ASSERT_TRUE(open());
    const float right = state().cameraWidth;
    ASSERT_GT(right, 3.0f);
    // With the right edge at 4.5 and a half width of 2, the centre must be at 6.5: the layer waits
    // just out of view.
    EXPECT_FLOAT_EQ(x("background"), right + halfWidth("background"));
    EXPECT_FLOAT_EQ(x("midground"), 0.0f);
    // The top edge of the sprite lies on the top of the view, whatever the sprite's height.
    EXPECT_FLOAT_EQ(layer("midground").transform().position().y,
                    state().cameraHeight - halfHeight("midground"));
    EXPECT_FLOAT_EQ(x("foreground"), right + halfWidth("foreground"));
    EXPECT_FLOAT_EQ(layer("foreground").transform().position().y,
                    state().cameraHeight - halfHeight("foreground"));
    for (const char* name : {"background", "midground", "foreground"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(shown(name).find("@1x"), std::string::npos);
    }
    EXPECT_FALSE(log().contains(LogLevel::Warning, "Asset not found"));
    EXPECT_FALSE(log().contains(LogLevel::Warning, "no sprites"));
}

TEST_F(GameSceneParallaxTest, TheLayersStandStillOnTheTitleAndDriftAtTheirOwnPaceInAGame) {
    ASSERT_TRUE(open());
    const float bg = x("background");
    const float mg = x("midground");
    step(120);
    EXPECT_FLOAT_EQ(x("background"), bg);
    EXPECT_FLOAT_EQ(x("midground"), mg);

    startHoveringGame(false);
    const BackgroundParallax& parallax = component<BackgroundParallax>("Parallax");
    // Strictly different amounts let the checks below tell the layers apart.
    ASSERT_GT(parallax.mgScrollAmount, parallax.bgScrollAmount);
    ASSERT_GT(parallax.fgScrollAmount, parallax.mgScrollAmount);
    for (int frame = 0; frame < 30; ++frame) {
        // A layer re-placed during these 30 frames would jump right and fail the checks, so the
        // run has to stay short.
        const float before[3] = {x("background"), x("midground"), x("foreground")};
        stepKeepingFuel(1);
        const float distance = state().gameXSpeed;
        // At zero distance, layers that stand still would pass too.
        ASSERT_GT(distance, 0.0f);
        EXPECT_NEAR(x("background"), before[0] - parallax.bgScrollAmount * distance, 1e-5f);
        EXPECT_NEAR(x("midground"), before[1] - parallax.mgScrollAmount * distance, 1e-5f);
        EXPECT_NEAR(x("foreground"), before[2] - parallax.fgScrollAmount * distance, 1e-5f);
    }
}

TEST_F(GameSceneParallaxTest, InALongGameEveryLayerComesRoundAgainWithOtherSprites) {
    ASSERT_TRUE(open());
    startHoveringGame(false);
    std::set<std::string> seen[3];
    int replaced[3] = {0, 0, 0};
    const char* names[3] = {"background", "midground", "foreground"};
    // 14400 frames, four minutes at 60 frames a second.
    for (int frame = 0; frame < 60 * 240; ++frame) {
        float before[3];
        for (int i = 0; i < 3; ++i) before[i] = x(names[i]);
        stepKeepingFuel(1);
        for (int i = 0; i < 3; ++i) {
            seen[i].insert(shown(names[i]));
            // Scrolling only lowers x, so a rise within one frame marks a re-placement.
            if (x(names[i]) <= before[i]) continue;
            // Re-placed: its left edge on the screen's right edge.
            ++replaced[i];
            // The half width is read after the step and so belongs to the sprite now shown.
            EXPECT_FLOAT_EQ(x(names[i]), state().cameraWidth + halfWidth(names[i])) << names[i];
        }
    }
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_GE(replaced[i], 2);
        // A sprite may repeat; one change during the run is enough.
        EXPECT_GE(seen[i].size(), 2u);
    }
}

} // namespace
} // namespace jp
