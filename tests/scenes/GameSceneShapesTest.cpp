#include <gtest/gtest.h>

#include <string>

#include "platform/drawing/Letterbox.h"
#include "platform/ui/RectTransform.h"
#include "platform/drawing/SpriteRenderer.h"
#include "scenes/GameSceneFixture.h"

namespace jp {
namespace {

class GameSceneShapesTest : public test::GameSceneFixture, public ::testing::Test {
protected:
    // A world height in game-area pixels from the bottom: the camera shows 12 units.
    static float screenY(float worldY, int height) { return (worldY / 12.0f + 0.5f) * static_cast<float>(height); }
};

TEST_F(GameSceneShapesTest, TheHudAndTheGaugeStayInTheGumsAtEveryShapeTheLetterboxAllows) {
    struct Shape {
        int width;
        int height;
    };
    // The narrowest and widest game areas the letterbox gives, and the reference.
    const Letterbox narrowest(900, 1950);
    const Letterbox widest(1200, 1600);
    ASSERT_NEAR(static_cast<double>(narrowest.width()) / narrowest.height(), Letterbox::narrowestAspect, 0.01);
    ASSERT_NEAR(static_cast<double>(widest.width()) / widest.height(), Letterbox::widestAspect, 0.01);
    ASSERT_TRUE(open());
    pressEnter();
    for (const Shape s : {Shape{narrowest.width(), narrowest.height()}, Shape{1080, 1920},
                          Shape{widest.width(), widest.height()}}) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        engine().setScreenSize(s.width, s.height);
        step();
        // The teeth, as the game starts with the jaws wide open: the top row hangs down
        // to its tips, the bottom row stands up to its.
        const float topTeeth = screenY(component<SpriteRenderer>("Top Jaw Teeth").bounds().max().y, s.height);
        const float bottomTeeth = screenY(component<SpriteRenderer>("Bottom Jaw Teeth").bounds().min().y, s.height);
        ASSERT_GT(topTeeth, bottomTeeth);
        for (const char* counter : {"Coin Counter", "Gem Counter", "Inf Counter"}) {
            const UiRect r = component<RectTransform>(counter).screenRect(s.width, s.height);
            EXPECT_GE(r.y, topTeeth) << counter << " reaches down onto the teeth";
            EXPECT_LE(r.y + r.h, static_cast<float>(s.height)) << counter << " leaves the screen";
            EXPECT_GE(r.x, 0.0f) << counter;
            EXPECT_LE(r.x + r.w, static_cast<float>(s.width)) << counter;
        }
        for (const char* part : {"Fuel Gauge", "Fuel Icon"}) {
            const UiRect r = component<RectTransform>(part).screenRect(s.width, s.height);
            EXPECT_LE(r.y + r.h, bottomTeeth) << part << " reaches up onto the teeth";
            EXPECT_GE(r.y, 0.0f) << part << " leaves the screen";
        }
    }
}

} // namespace
} // namespace jp
